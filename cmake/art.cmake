# The artwork: the setup's image package with its "image_ids.h", and the demo board's logos.

file(GLOB_RECURSE Pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/art/*.svg)
qiro_generate(
  image_ids
  OUTPUT ${QIRO_GENERATED_DIR}/image_ids.h
  COMMAND art header data/art ${QIRO_GENERATED_DIR}/image_ids.h
  DEPENDS ${Pictures})
qiro_generate(
  image_package
  OUTPUT ${QIRO_GENERATED_DIR}/images.bin
  COMMAND art package data/art ${QIRO_GENERATED_DIR}/images.bin
  DEPENDS ${Pictures})

# qiro_picture(<SVG file under data/art/> <file of the generated folder: .png, .bmp or .jpg>)
function(qiro_picture Source FileName)
  string(MAKE_C_IDENTIFIER ${FileName} Target)
  qiro_generate(
    ${Target}
    OUTPUT ${QIRO_GENERATED_DIR}/${FileName}
    COMMAND art picture data/art/${Source} ${QIRO_GENERATED_DIR}/${FileName}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/art/${Source})
endfunction()

qiro_picture(board/boot-logo.svg boot-logo.bmp)
qiro_picture(board/post-logo.svg post-logo.jpg)
qiro_picture(board/setup-prompt.svg setup-prompt.jpg)
