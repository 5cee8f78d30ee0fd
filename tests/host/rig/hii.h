// The HII services, from the side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/uefi/hii.h"
#include "tests/host/rig/paths.h"

namespace rig {

Bytes Package(UINT8 Type, ByteSpan Body);
// The texts get the ids 1, 2 and so on.
Bytes StringPackage(const std::string& Language, const std::vector<std::u16string>& Texts);
Bytes PackageList(const EFI_GUID&, const std::vector<Bytes>& Packages);

// Null when the database refuses the list.
EFI_HII_HANDLE AddPackageList(ByteSpan List, EFI_HANDLE Driver = nullptr);

std::optional<std::u16string> HiiString(EFI_HII_HANDLE, EFI_STRING_ID, const std::string& Language = "en-US");

// The highest string id of a list, which grows with every new string.
UINTN HiiStringCount(EFI_HII_HANDLE);

// The font draws nothing, but notes what it was asked to draw. Characters from U+2E80 on are wide.
struct DRAWN_TEXT {
  std::u16string Text;
  UINTN X;
  UINTN Y;
};
std::vector<DRAWN_TEXT>& DrawnTexts();

}  // namespace rig
