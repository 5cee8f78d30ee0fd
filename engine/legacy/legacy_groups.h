// The stored form of "LegacyDevOrder": groups of {type, length, BBS indexes}, one for each legacy boot option.
#pragma once

#include <optional>
#include <vector>

#include "platform/byte_writer.h"

inline constexpr const CHAR16* kLegacyDevOrderName = u"LegacyDevOrder";
inline constexpr EFI_GUID kLegacyDevOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;

// The device paths, back to back, of the devices that stay disabled when the groups are rebuilt.
inline constexpr const CHAR16* kDisabledDevicesName = u"DisabledDevs";
inline constexpr EFI_GUID kDisabledDevicesGuid = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;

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

inline constexpr UINT16 kDisabledEntryMark = 0xFF00;

constexpr UINT16 BbsIndexOf(UINT16 Entry) {
  return Entry & ~kDisabledEntryMark;
}

// Nothing when no whole group lies at the offset.
std::optional<LEGACY_GROUP> ReadLegacyGroup(ByteSpan Order, UINTN Offset);
// Writes the entries of a group that was read from this order back into it.
void WriteLegacyGroupEntries(MutableByteSpan Order, const LEGACY_GROUP& Group);

// All groups. Nothing when the order is not made of whole groups.
std::optional<std::vector<LEGACY_GROUP>> ReadLegacyGroups(ByteSpan Order);
// Turns the stored form into the edited one: every disabled entry becomes the boot option placeholder.
void MarkDisabledLegacyEntries(MutableByteSpan Order);

// Returns the offset at which the group now lies.
UINT16 AppendLegacyGroup(ByteWriter& Order, const LEGACY_GROUP& Group);
