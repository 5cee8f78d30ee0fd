#include "engine/legacy/legacy_groups.h"

#include <algorithm>

#include "engine/variables/edited_order.h"
#include "platform/byte_reader.h"

std::optional<LEGACY_GROUP> ReadLegacyGroup(ByteSpan Order, UINTN Offset) {
  ByteReader Reader(Order);
  Reader.Seek(Offset);
  const UINT32 Type = Reader.U32();
  const UINT16 Length = Reader.U16();  // counts itself
  if (Length < sizeof(Length) || Length % sizeof(UINT16) != 0)
    return std::nullopt;
  const ByteSpan Entries = Reader.Bytes(Length - sizeof(Length));
  if (!Reader.Ok())
    return std::nullopt;
  return LEGACY_GROUP{Offset, Type, ParseOrder(Entries)};
}

void WriteLegacyGroupEntries(MutableByteSpan Order, const LEGACY_GROUP& Group) {
  const ByteSpan Entries = BytesOfElements(Group.Entries);
  std::copy(Entries.begin(), Entries.end(), Order.subspan(Group.EntryOffset(0)).begin());
}

std::optional<std::vector<LEGACY_GROUP>> ReadLegacyGroups(ByteSpan Order) {
  // A boot option keeps its group's offset in 16 bits.
  if (Order.size() >= UINT16_MAX)
    return std::nullopt;
  std::vector<LEGACY_GROUP> Groups;
  for (UINTN Offset = 0; Offset < Order.size(); Offset = Groups.back().EndOffset()) {
    std::optional<LEGACY_GROUP> Group = ReadLegacyGroup(Order, Offset);
    if (!Group)
      return std::nullopt;
    Groups.push_back(std::move(*Group));
  }
  return Groups;
}

void MarkDisabledLegacyEntries(MutableByteSpan Order) {
  for (auto Group = ReadLegacyGroup(Order, 0); Group; Group = ReadLegacyGroup(Order, Group->EndOffset())) {
    std::replace_if(Group->Entries.begin(), Group->Entries.end(), IsLegacyEntryDisabled, gBootOptionPlaceholder);
    WriteLegacyGroupEntries(Order, *Group);
  }
}

UINT16 AppendLegacyGroup(ByteWriter& Order, const LEGACY_GROUP& Group) {
  const auto Offset = static_cast<UINT16>(Order.Size());
  const ByteSpan Entries = BytesOfElements(Group.Entries);
  Order.U32(Group.Type).U16(static_cast<UINT16>(sizeof(UINT16) + Entries.size())).Bytes(Entries);
  return Offset;
}
