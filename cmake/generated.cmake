# What the tools make from data/ and the build settings. Every compilation waits for the target qiro_generated.

# Debian's python3-* packages are seen only by Debian's own interpreter.
find_program(QIRO_PYTHON python3 HINTS /usr/bin REQUIRED)

add_custom_target(qiro_generated)
add_dependencies(qiro_options qiro_generated)

# qiro_generate(<name> OUTPUT <files> COMMAND <module under tools/> <arguments> DEPENDS <inputs>)
function(qiro_generate Name)
  cmake_parse_arguments(PARSE_ARGV 1 Arg "" "" "OUTPUT;COMMAND;DEPENDS")
  list(POP_FRONT Arg_COMMAND Module)
  file(GLOB Tool ${PROJECT_SOURCE_DIR}/tools/${Module}.py ${PROJECT_SOURCE_DIR}/tools/${Module}/*.py)
  add_custom_command(
    OUTPUT ${Arg_OUTPUT}
    COMMAND ${QIRO_PYTHON} -m tools.${Module} ${Arg_COMMAND}
    DEPENDS ${Tool} ${Arg_DEPENDS}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Generating ${Name}"
    VERBATIM)
  add_custom_target(${Name} DEPENDS ${Arg_OUTPUT})
  add_dependencies(qiro_generated ${Name})
endfunction()

configure_file(${PROJECT_SOURCE_DIR}/cmake/build_settings.h.in ${QIRO_GENERATED_DIR}/build_settings.h @ONLY)

file(GLOB QIRO_STRING_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/strings/*.txt)
qiro_generate(
  driver_strings
  OUTPUT ${QIRO_GENERATED_DIR}/strings.hii ${QIRO_GENERATED_DIR}/string_ids.h
  COMMAND hii_strings data/strings --guid 5C0E7D1A-93B4-4F62-8A57-2D61C4B9E803
          --package-list ${QIRO_GENERATED_DIR}/strings.hii --header ${QIRO_GENERATED_DIR}/string_ids.h
  DEPENDS ${QIRO_STRING_FILES})

# The form sources take their layouts from headers, which are inputs too.
file(GLOB QIRO_FORM_FILES CONFIGURE_DEPENDS data/setup/*.forms platform/protocols/*.h
     board/setup_forms/forms/*.forms board/setup_forms/strings/*.txt board/setup_forms/board_settings.h)
qiro_generate(
  form_set
  OUTPUT ${QIRO_GENERATED_DIR}/setup_data.bin ${QIRO_GENERATED_DIR}/form_set_ids.h ${QIRO_GENERATED_DIR}/form_set_data.h
  COMMAND formset board/setup_forms/forms/board.forms --strings board/setup_forms/strings --output ${QIRO_GENERATED_DIR}
  DEPENDS ${QIRO_FORM_FILES} ${PROJECT_SOURCE_DIR}/tools/hii_strings.py)
