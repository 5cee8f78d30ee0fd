#include "toolkit/files/embedded_files.h"

namespace {

struct EMBEDDED_FILE {
  std::string_view Name;
  ByteSpan Data;
};

constexpr UINT8 kFontBytes[] = {
#include "embedded_font.inc"
};

constexpr EMBEDDED_FILE gEmbeddedFiles[] = {{kEmbeddedFontName, kFontBytes}};

}  // namespace

ByteSpan FindEmbeddedFile(std::string_view Name) {
  for (const EMBEDDED_FILE& File : gEmbeddedFiles) {
    if (File.Name == Name)
      return File.Data;
  }
  return {};
}
