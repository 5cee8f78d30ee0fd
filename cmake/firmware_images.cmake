# From sources to PE images (NAME.efi), from those to firmware files (files/NAME.ffs), and from those to a flash image.

file(GLOB QIRO_FLASH_TOOL ${PROJECT_SOURCE_DIR}/tools/flashimage/*.py)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/files)

# The libraries and the C runtime, which is part of the product, call each other. mingwex has the mathematics.
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_CXX_COMPILER> <LINK_FLAGS> <OBJECTS> -o <TARGET> \
-Wl,--start-group <LINK_LIBRARIES> -lmingwex -lgcc -Wl,--end-group")

# Runs one step of tools/flashimage. Arguments that are files of the build or of the repository become dependencies.
function(qiro_flash_tool Target Step Output)
  set(Inputs ${ARGN})
  list(FILTER Inputs INCLUDE REGEX "^/")
  add_custom_command(
    OUTPUT ${Output}
    COMMAND ${QIRO_PYTHON} -m tools.flashimage ${Step} ${Output} ${ARGN}
    DEPENDS ${QIRO_FLASH_TOOL} ${Inputs}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
  add_custom_target(${Target} ALL DEPENDS ${Output})
  add_dependencies(${Target} qiro_generated)
endfunction()

# Writes the source of an ImageMain that makes the one call.
function(qiro_entry_source Result Name Header Call)
  set(Source ${PROJECT_BINARY_DIR}/entries/${Name}.cpp)
  file(CONFIGURE OUTPUT ${Source} CONTENT "#include \"${Header}\"\nEFI_STATUS ImageMain() { return ${Call}; }\n")
  set(${Result} ${Source} PARENT_SCOPE)
endfunction()

# qiro_pe_image(<name> DRIVER|APPLICATION <sources>): NAME.efi, and NAME.debug with its symbols.
function(qiro_pe_image Name Kind)
  set(APPLICATION_SUBSYSTEM 10)
  set(DRIVER_SUBSYSTEM 11)
  add_executable(${Name}_image ${ARGN})
  set_target_properties(${Name}_image PROPERTIES OUTPUT_NAME ${Name} SUFFIX .debug
                                                 RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_options(${Name}_image PRIVATE -nostdlib -Wl,--subsystem,${${Kind}_SUBSYSTEM},--entry,EfiMain,-u,EfiMain
                      -Wl,--image-base,0,--gc-sections,--no-insert-timestamp,--disable-auto-import)
  target_link_libraries(${Name}_image PRIVATE qiro_product)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/${Name}.efi
    COMMAND x86_64-w64-mingw32-strip -p -o ${PROJECT_BINARY_DIR}/${Name}.efi $<TARGET_FILE:${Name}_image>
    DEPENDS ${Name}_image)
  add_custom_target(${Name} ALL DEPENDS ${PROJECT_BINARY_DIR}/${Name}.efi)
endfunction()

# qiro_firmware_file(<name> [GUID <guid>] <further options of `flashimage file`>)
# Without a GUID the file gets one that follows from its name.
function(qiro_firmware_file Name)
  cmake_parse_arguments(PARSE_ARGV 1 Arg "" "GUID" "")
  if(NOT Arg_GUID)
    string(UUID Arg_GUID NAMESPACE 3F1B6C52-7A0D-4E89-B4C3-95D20E8A61F7 NAME ${Name} TYPE SHA1)
  endif()
  qiro_flash_tool(${Name}_file file ${PROJECT_BINARY_DIR}/files/${Name}.ffs
                  --guid ${Arg_GUID} ${Arg_UNPARSED_ARGUMENTS})
endfunction()

# The same for the driver NAME.efi.
function(qiro_driver_file Name)
  qiro_firmware_file(${Name} --driver ${PROJECT_BINARY_DIR}/${Name}.efi ${ARGN})
  add_dependencies(${Name}_file ${Name})
endfunction()

add_custom_target(flash_images)

# qiro_flash_images(<loader> [SHELL <guid>] <names of firmware files>): OVMF's code with the loader, a recovery copy
# of the files and, under the GUID, OVMF's shell; flash.fd; and the same firmware as an update file of the next version.
function(qiro_flash_images Loader)
  cmake_parse_arguments(PARSE_ARGV 1 Image "" SHELL "")
  set(Names ${Image_UNPARSED_ARGUMENTS})
  list(TRANSFORM Names REPLACE ".+" "${PROJECT_BINARY_DIR}/files/\\0.ffs" OUTPUT_VARIABLE Files)
  list(TRANSFORM Names APPEND _file OUTPUT_VARIABLE Targets)
  string(REPLACE " " "-" Model ${QIRO_BOARD_NAME})
  set(ShellOption)
  if(Image_SHELL)
    set(ShellOption --shell ${Image_SHELL})
  endif()
  qiro_flash_tool(ovmf_code code ${PROJECT_BINARY_DIR}/ovmf_code.fd ${PROJECT_BINARY_DIR}/files/${Loader}.ffs
                  ${ShellOption} ${Files})
  qiro_flash_tool(flash_fd image ${PROJECT_BINARY_DIR}/flash.fd ${PROJECT_BINARY_DIR}/ovmf_code.fd ${Files})
  qiro_flash_tool(update_file update ${PROJECT_BINARY_DIR}/${Model}-QIRO-${QIRO_NEXT_FIRMWARE_VERSION}.CAP
                  ${QIRO_BOARD_NAME} ${QIRO_NEXT_FIRMWARE_VERSION} ${Files})
  add_dependencies(ovmf_code ${Loader}_file ${Targets})
  add_dependencies(flash_fd ovmf_code ${Targets})
  add_dependencies(update_file ${Targets})
  add_dependencies(flash_images flash_fd update_file)
endfunction()
