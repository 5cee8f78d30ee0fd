# The product as a UEFI driver, the demo board's flash image, and the machine tests' own drivers and applications.

add_compile_options(-O2 -g1 -fno-math-errno -fno-asynchronous-unwind-tables)
# GCC 12 raises these falsely inside std::optional, std::vector and std::basic_string once it has inlined them.
target_compile_options(qiro_options INTERFACE -Wno-maybe-uninitialized -Wno-restrict -Wno-stringop-overflow
                                              -Wno-stringop-overread -Wno-array-bounds)

include(cmake/third_party/third_party.cmake)
include(cmake/firmware_images.cmake)

qiro_sources(ProductSources ${QIRO_PRODUCT_FOLDERS})
add_library(qiro_product STATIC ${ProductSources})
target_link_libraries(qiro_product PUBLIC qiro_options qiro_third_party)
# The compiler must not turn the loops of memcpy into calls of memcpy.
qiro_sources(RuntimeSources platform/libc)
set_source_files_properties(${RuntimeSources}
                            PROPERTIES COMPILE_OPTIONS "-fno-builtin;-fno-tree-loop-distribute-patterns")
# The driver is compiled for size, except the loops that touch every pixel of a frame, which run on every key.
target_compile_options(qiro_product PRIVATE -Os)
qiro_sources(PixelSources platform/raster toolkit/render engine/image platform/libc)
set_property(SOURCE ${PixelSources} APPEND PROPERTY COMPILE_OPTIONS -O2)

# The firmware's loader offers a resource of type HII to the image as its package list.
file(CONFIGURE OUTPUT strings.rc CONTENT "1 HII \"${QIRO_GENERATED_DIR}/strings.hii\"\n")
set(QIRO_STRINGS_RESOURCE ${PROJECT_BINARY_DIR}/strings.o)
add_custom_command(
  OUTPUT ${QIRO_STRINGS_RESOURCE}
  COMMAND x86_64-w64-mingw32-windres --preprocessor=cat strings.rc ${QIRO_STRINGS_RESOURCE}
  DEPENDS strings.rc ${QIRO_GENERATED_DIR}/strings.hii)
add_custom_target(strings_resource DEPENDS ${QIRO_STRINGS_RESOURCE})

qiro_entry_source(ProductEntry QiroSetup engine/engine_entry.h "SetupEngineEntry(gImageHandle, gST)")
qiro_pe_image(QiroSetup DRIVER ${ProductEntry} ${QIRO_STRINGS_RESOURCE})
add_dependencies(QiroSetup_image strings_resource)

add_subdirectory(board)
add_subdirectory(tests/machine/firmware)
