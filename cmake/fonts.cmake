# The embedded font, and the board's font file, which also covers every character of every language's strings.

find_file(QIRO_FONT_SOURCE wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_CMAKE_FIND_ROOT_PATH REQUIRED)

qiro_generate(
  embedded_font
  OUTPUT ${QIRO_GENERATED_DIR}/embedded_font.inc
  COMMAND fonts subset ${QIRO_FONT_SOURCE} ${QIRO_GENERATED_DIR}/embedded_font.inc --initialiser
  DEPENDS ${QIRO_FONT_SOURCE})

file(GLOB_RECURSE BoardStringFiles CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/board/*.txt)
list(FILTER BoardStringFiles INCLUDE REGEX "/strings/[^/]*$")

set(QIRO_BOARD_FONT ${QIRO_GENERATED_DIR}/board_font.ttf)
set(FontCharacters ${QIRO_GENERATED_DIR}/font_characters.txt)
qiro_generate(
  font_characters
  OUTPUT ${FontCharacters}
  COMMAND fonts characters ${FontCharacters} ${QIRO_STRING_FILES} ${BoardStringFiles}
  DEPENDS ${QIRO_STRING_FILES} ${BoardStringFiles})
qiro_generate(
  board_font
  OUTPUT ${QIRO_BOARD_FONT}
  COMMAND fonts subset ${QIRO_FONT_SOURCE} ${QIRO_BOARD_FONT} --characters ${FontCharacters}
  DEPENDS ${QIRO_FONT_SOURCE} ${FontCharacters})
add_dependencies(board_font font_characters)
