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
