// The text in which the update server lists a board's firmware files. Each entry is three lines:
//
//   <version> 4024
//   <release-date> 19/04/2026
//   <path> \pub\bios\X.zip
#pragma once

#include <array>
#include <string>

#include "platform/uefi/types.h"

// Folder, separator and name together, in characters.
inline constexpr UINTN kLongestDownloadPath = 99;

struct IDX_DATA {
  std::u16string Name;
  UINT64 Version = 0;
  UINT16 Year = 0;  // since 2000
  UINT8 Month = 0;
  UINT8 Day = 0;
  std::u16string ROMPath;
};

// The first record is also the summary: it has the Version, Name and ROMPath of the first entry with the highest
// version. Without any usable entry it has no name, and a version older than any firmware.
struct UPDATE_INDEX {
  std::array<IDX_DATA, 20> Records;
  UINTN Count = 0;
  // Entries that list a version, usable or not. A text without any, such as a web page or an empty file, is no index.
  UINTN Listed = 0;
  // The highest version of the entries that list a version but cannot be used; 0 when there are none.
  UINT64 NewestRefused = 0;
};

UPDATE_INDEX AnalyzeIdx(std::string_view Text);
