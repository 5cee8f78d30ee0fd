# Which sources make up the product, and how our own code is compiled in every build.

# Collects the C++ sources below the given folders. The host has its own C runtime and hardware, so it leaves out
# platform/libc/ and every file named *_firmware.cpp.
function(qiro_sources Result)
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
  list(TRANSFORM ARGN APPEND /*.cpp)
  file(GLOB_RECURSE Sources CONFIGURE_DEPENDS ${ARGN})
  if(NOT CMAKE_CROSSCOMPILING)
    list(FILTER Sources EXCLUDE REGEX "/platform/libc/|_firmware\\.cpp$")
  endif()
  set(${Result} ${Sources} PARENT_SCOPE)
endfunction()

set(QIRO_PRODUCT_FOLDERS platform engine forms toolkit gsetup update)
set(QIRO_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

add_library(qiro_options INTERFACE)
target_include_directories(qiro_options INTERFACE ${PROJECT_SOURCE_DIR} ${QIRO_GENERATED_DIR})
# Records and tables name only the fields that are not zero, and firmware structures are read through byte pointers.
target_compile_options(qiro_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers -fno-strict-aliasing)
