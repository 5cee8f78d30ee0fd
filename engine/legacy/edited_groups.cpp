// The groups as the priorities pages edit them in the cache.
#include "engine/legacy/legacy_groups.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/hii_strings.h"
#include "engine/variables/variable_cache.h"
#include "forms/tables/records.h"
#include "string_ids.h"

BOOT_OPTION_RECORD* gSelectedLegacyGroup;

namespace {

struct GROUP_SLOT {
  LEGACY_GROUP Group;
  UINTN Slot;
};

std::optional<GROUP_SLOT> FindSlotAt(ByteSpan Order, UINTN Offset) {
  for (auto Group = ReadLegacyGroup(Order, 0); Group; Group = ReadLegacyGroup(Order, Group->EndOffset())) {
    if (Offset >= Group->EntryOffset(0) && Offset < Group->EndOffset())
      return GROUP_SLOT{*Group, (Offset - Group->EntryOffset(0)) / sizeof(UINT16)};
  }
  return std::nullopt;
}

}  // namespace

BOOT_OPTION_RECORD* FindLegacyGroupOption(UINTN Position) {
  for (BOOT_OPTION_RECORD& Option : gBootOptions) {
    if (!Option.Members.empty() && !Option.IsHidden() && Position-- == 0)
      return &Option;
  }
  return nullptr;
}

void SelectLegacyGroup(UINT16 Position) {
  gSelectedLegacyGroup = FindLegacyGroupOption(Position);
}

std::u16string GetLegacyGroupText(const BOOT_OPTION_RECORD& Option) {
  const std::optional<LEGACY_GROUP> Group =
      ReadLegacyGroup(ReadVariableCached(kLegacyOrderVariableIndex), Option.GroupOffset);
  if (!Group || Group->Entries.empty())
    return Option.Description;
  if (IsLegacyEntryDisabled(Group->Entries.front()))
    return GetHiiText(STR_DISABLED_IN_BBS_ORDER);
  for (const LEGACY_GROUP_MEMBER& Member : Option.Members) {
    if (Member.BbsIndex == Group->Entries.front())
      return Member.Name;
  }
  return Option.Description;
}

EFI_STATUS EditBbsPriorityList(UINT16 Choice, UINTN Offset, PoolBuffer& Edited) {
  PoolBuffer Order = ReadVariableCached(kLegacyOrderVariableIndex);
  std::optional<GROUP_SLOT> Place = FindSlotAt(Order, Offset);
  if (!Place)
    return EFI_INVALID_PARAMETER;
  EditOrder(Place->Group.Entries, Place->Slot, Choice, gBootOptionPlaceholder);
  WriteLegacyGroupEntries(Order.Span(), Place->Group);
  Edited = std::move(Order);
  return EFI_SUCCESS;
}

UINT16 GetAdjacentBbsPriority(const SETUP_CONTROL_RECORD& Control, bool Previous) {
  const std::optional<GROUP_SLOT> Place =
      FindSlotAt(ReadVariableCached(kLegacyOrderVariableIndex), Control.VariableOffset);
  if (!Place)
    return gBootOptionPlaceholder;
  const std::vector<UINT16>& Entries = Place->Group.Entries;
  const UINT16 Own = Entries[Place->Slot];
  const UINTN Neighbour = Previous ? Place->Slot - 1 : Place->Slot + 1;
  if (Own == gBootOptionPlaceholder || Neighbour >= Entries.size() || Entries[Neighbour] == gBootOptionPlaceholder)
    return Own;
  return Entries[Neighbour];
}
