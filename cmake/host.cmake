# The product and the demo board compiled for Linux, on the in-memory firmware of tests/host/rig/.

set(QIRO_HOST_MODE test CACHE STRING "test (sanitizers), fuzz (sanitizers and libFuzzer) or bench (optimised)")

add_link_options(-fuse-ld=lld -Wl,--gc-sections)
add_compile_options(-gline-tables-only -gdwarf-4 -ffunction-sections -fdata-sections)
if(QIRO_HOST_MODE STREQUAL bench)
  add_compile_options(-O2)
else()
  # Firmware records are packed, and x86 reads them at any alignment.
  set(Sanitizers -fsanitize=address,undefined -fno-sanitize=alignment,vptr,function -fno-sanitize-recover=all)
  add_compile_options(${Sanitizers})
  add_link_options(${Sanitizers})
endif()

if(QIRO_HOST_MODE STREQUAL fuzz)
  # A search is worth its executions: without optimisation each one takes several times as long.
  add_compile_options(-fsanitize=fuzzer-no-link -O1)
endif()

find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)

qiro_sources(ProductSources ${QIRO_PRODUCT_FOLDERS} board)
add_library(qiro_product STATIC ${ProductSources})
target_link_libraries(qiro_product PUBLIC qiro_options Freetype::Freetype PNG::PNG ZLIB::ZLIB LibLZMA::LibLZMA)

# Pixel loops are too slow to test without optimisation; everything else compiles much faster without it.
qiro_sources(PixelSources platform/raster engine/image)
set_source_files_properties(${PixelSources} PROPERTIES COMPILE_OPTIONS -O2)

qiro_sources(RigSources tests/host/rig)
add_library(qiro_rig STATIC ${RigSources})
target_link_libraries(qiro_rig PUBLIC qiro_product)
# Nothing calls the code that powers the firmware on, so the linker must be told to keep it.
target_link_options(qiro_rig INTERFACE -Wl,--undefined=PowerOnHostFirmware)
target_compile_definitions(qiro_rig PRIVATE QIRO_BUILD_DIR="${PROJECT_BINARY_DIR}")

# The decoders are tried on another program's pictures.
set(Pictures ${QIRO_GENERATED_DIR}/pictures)
add_custom_command(
  OUTPUT ${Pictures}/RGB.png
  COMMAND ${QIRO_PYTHON} ${PROJECT_SOURCE_DIR}/tests/host/pictures/make_pictures.py ${Pictures}
  DEPENDS tests/host/pictures/make_pictures.py)
add_custom_target(test_pictures DEPENDS ${Pictures}/RGB.png)

if(QIRO_HOST_MODE STREQUAL bench)
  add_subdirectory(bench)
elseif(QIRO_HOST_MODE STREQUAL fuzz)
  add_subdirectory(tests/fuzz)
else()
  enable_testing()
  add_subdirectory(tests/host)
endif()
