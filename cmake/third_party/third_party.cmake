# FreeType, libpng, zlib and liblzma for the firmware, cut down to decoding. Debian's ready-made libraries follow the
# Linux calling convention, so these are compiled from its source packages, which are fetched once.

set(Downloads ${PROJECT_SOURCE_DIR}/build/downloads)
if(DEFINED ENV{QIRO_DOWNLOADS})
  set(Downloads $ENV{QIRO_DOWNLOADS})
endif()
set(QIRO_DOWNLOADS ${Downloads} CACHE PATH "Where Debian's source packages are unpacked")
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/fetch_sources.sh ${QIRO_DOWNLOADS} freetype libpng1.6 zlib xz-utils
                COMMAND_ERROR_IS_FATAL ANY)

function(qiro_third_party Name Folder)
  list(TRANSFORM ARGN PREPEND ${QIRO_DOWNLOADS}/${Folder}/)
  list(TRANSFORM ARGN APPEND .c)
  add_library(${Name} STATIC ${ARGN})
  target_compile_options(${Name} PRIVATE -w -DNDEBUG)
endfunction()

qiro_third_party(freetype freetype/src base/ftbase base/ftbbox base/ftbitmap base/ftdebug base/ftglyph base/ftinit
                 base/ftstroke base/ftsynth base/ftsystem sfnt/sfnt smooth/smooth truetype/truetype)
target_include_directories(freetype SYSTEM PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${QIRO_DOWNLOADS}/freetype/include)
target_compile_definitions(freetype PUBLIC FT_CONFIG_OPTIONS_H=<ftoption.h>
                           PRIVATE FT_CONFIG_MODULES_H=<ftmodule.h> FT2_BUILD_LIBRARY)

qiro_third_party(zlib zlib adler32 crc32 inffast inflate inftrees zutil)
target_include_directories(zlib SYSTEM PUBLIC ${QIRO_DOWNLOADS}/zlib)

qiro_third_party(png libpng1.6 png pngerror pngget pngmem pngread pngrio pngrtran pngrutil pngset pngtrans)
file(STRINGS ${QIRO_DOWNLOADS}/libpng1.6/scripts/pnglibconf.h.prebuilt PngOptions REGEX "^#define PNG_")
list(FILTER PngOptions EXCLUDE REGEX "WRITE|STDIO|CONSOLE_IO|tIME|TIME_RFC|sCAL|FLOATING_ARITHMETIC|PROGRESSIVE")
list(JOIN PngOptions "\n" PngOptions)
file(CONFIGURE OUTPUT png/pnglibconf.h CONTENT "#pragma once\n#define PNGLCONF_H\n${PngOptions}\n")
target_include_directories(png SYSTEM PUBLIC ${QIRO_DOWNLOADS}/libpng1.6 ${CMAKE_CURRENT_BINARY_DIR}/png)
target_compile_definitions(png PRIVATE PNG_ABORT=__builtin_trap)
target_link_libraries(png PUBLIC zlib)

set(LzmaSource ${QIRO_DOWNLOADS}/xz-utils/src)
qiro_third_party(lzma xz-utils/src/liblzma common/alone_decoder common/common lz/lz_decoder lzma/lzma_decoder)
target_include_directories(lzma SYSTEM PUBLIC ${LzmaSource}/liblzma/api
                           PRIVATE ${LzmaSource}/common ${LzmaSource}/liblzma/common ${LzmaSource}/liblzma/lz
                                   ${LzmaSource}/liblzma/lzma ${LzmaSource}/liblzma/rangecoder)
target_compile_definitions(lzma PUBLIC LZMA_API_STATIC
                           PRIVATE HAVE_STDBOOL_H HAVE_STDINT_H HAVE_INTTYPES_H HAVE_STRING_H HAVE_LIMITS_H
                                   HAVE_DECODER_LZMA1 HAVE_VISIBILITY=0)

# uthash is one header. It is copied so that the host's other headers stay off the firmware's include path.
find_file(UTHASH_HEADER uthash.h PATHS /usr/include REQUIRED)
configure_file(${UTHASH_HEADER} uthash/uthash.h COPYONLY)

add_library(qiro_third_party INTERFACE)
target_include_directories(qiro_third_party SYSTEM INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/uthash)
target_link_libraries(qiro_third_party INTERFACE freetype png zlib lzma)
