// The stored form of "LegacyDevOrder": groups of {type, length, BBS indexes}, one for each legacy boot option.
#pragma once

#include <optional>
#include <vector>

#include "platform/bytes.h"

inline constexpr const CHAR16* kLegacyDevOrderName = u"LegacyDevOrder";
inline constexpr EFI_GUID kLegacyDevOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;

struct LEGACY_GROUP {
  static constexpr UINTN kHeaderSize = sizeof(UINT32) + sizeof(UINT16);

  UINTN EntryOffset(UINTN Slot) const { return Offset + kHeaderSize + Slot * sizeof(UINT16); }
  UINTN EndOffset() const { return EntryOffset(Entries.size()); }

  UINTN Offset = 0;
  UINT32 Type = 0;
  std::vector<UINT16> Entries;
};

// The high byte of an entry marks its device disabled.
constexpr bool IsLegacyEntryDisabled(UINT16 Entry) {
  return Entry > 0xFF;
}

// Nothing when no whole group lies at the offset.
std::optional<LEGACY_GROUP> ReadLegacyGroup(ByteSpan Order, UINTN Offset);
// Writes the entries of a group that was read from this order back into it.
void WriteLegacyGroupEntries(MutableByteSpan Order, const LEGACY_GROUP& Group);
