/*
 * Reads whole files for the host tests and builds paths below the build folder, which
 * QIRO_BUILD_DIR gives as a string literal.
 */
#include "tests/host/rig/paths.h"

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

namespace rig {

Bytes ReadHostFile(const std::string& Path) {
  std::ifstream File(Path, std::ios::binary | std::ios::ate);
  if (!File)
    throw std::runtime_error("cannot read " + Path);
  // Opened at its end, the file tells its size here.
  Bytes Content(File.tellg());
  File.seekg(0).read(reinterpret_cast<char*>(Content.data()), std::ssize(Content));
  return Content;
}

Bytes ReadGeneratedFile(const std::string& Name) {
  return ReadHostFile(QIRO_BUILD_DIR "/generated/" + Name);
}

std::string ScreenshotPath(const std::string& Name) {
  // The result is ignored, since the folder may exist already.
  mkdir(QIRO_BUILD_DIR "/screenshots", 0777);
  return QIRO_BUILD_DIR "/screenshots/" + Name + ".png";
}

}  // namespace rig
