// Where the host tests find what the build generated, and where they leave pictures.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/types.h"

namespace rig {

using Bytes = std::vector<UINT8>;

// Throws when the file cannot be read.
Bytes ReadHostFile(const std::string& Path);

// A file of the build's generated/ folder, such as "strings.hii".
Bytes ReadGeneratedFile(const std::string& Name);

// A path in the build's screenshots/ folder.
std::string ScreenshotPath(const std::string& Name);

}  // namespace rig
