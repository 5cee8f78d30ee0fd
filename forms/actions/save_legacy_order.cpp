#include <algorithm>

#include "engine/legacy/legacy_groups.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/device_paths.h"
#include "engine/support/events.h"
#include "engine/support/variables.h"
#include "engine/variables/edited_order.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/actions/load_options.h"
#include "forms/actions/setup_actions.h"

namespace {

struct PLACED_GROUP {
  LEGACY_GROUP Group;
  BOOT_OPTION_RECORD* Option;  // null when no option stands for it
  UINTN Rank;
};

// The groups in the order of their options in "BootOrder"; the others follow as they were.
std::vector<PLACED_GROUP> SortGroups(ByteSpan Edited, const OptionOrder& BootOrder) {
  std::vector<PLACED_GROUP> Groups;
  for (auto Group = ReadLegacyGroup(Edited, 0); Group; Group = ReadLegacyGroup(Edited, Group->EndOffset())) {
    PLACED_GROUP Placed = {*Group, nullptr, BootOrder.size()};
    for (BOOT_OPTION_RECORD& Option : gBootOptions) {
      if (Option.IsLegacy() && Option.GroupOffset == Group->Offset && !Placed.Option) {
        Placed.Option = &Option;
        Placed.Rank = std::find(BootOrder.begin(), BootOrder.end(), Option.Number) - BootOrder.begin();
      }
    }
    const auto Later = [&](const PLACED_GROUP& Other) { return Other.Rank > Placed.Rank; };
    Groups.insert(std::find_if(Groups.begin(), Groups.end(), Later), Placed);
  }
  return Groups;
}

// Turns the group's placeholders into the marked entries of the members that it does not list.
void MarkDisabledMembers(LEGACY_GROUP& Group, const BOOT_OPTION_RECORD& Option, std::vector<UINT8>& DisabledPaths) {
  const auto Find = [&](UINT16 Entry) { return std::find(Group.Entries.begin(), Group.Entries.end(), Entry); };
  for (const LEGACY_GROUP_MEMBER& Member : Option.Members) {
    const auto Slot = Find(gBootOptionPlaceholder);
    if (Slot == Group.Entries.end() || Find(Member.BbsIndex) != Group.Entries.end())
      continue;
    *Slot = Member.BbsIndex | kDisabledEntryMark;
    const ByteSpan Path = DevicePathBytes(GetBbsDevicePath(Member.BbsIndex));
    DisabledPaths.insert(DisabledPaths.end(), Path.begin(), Path.end());
  }
}

// Returns whether the variable existed with another value; `Result` takes a failure to write it.
bool StoreWhenChanged(const CHAR16* Name, const EFI_GUID& Guid, UINT32 NewAttributes, ByteSpan Value,
                      EFI_STATUS& Result) {
  UINT32 Attributes = NewAttributes;
  const PoolBuffer Stored = ReadVariableAlloc(Name, Guid, &Attributes);
  if (std::equal(Value.begin(), Value.end(), Stored.begin(), Stored.end()))
    return false;
  KeepFirstFailure(Result, gRT->SetVariable(Name, &Guid, Attributes, Value.size(), Value.data()));
  return !Stored.empty();
}

}  // namespace

EFI_STATUS SaveLegacyDevOrder() {
  const PoolBuffer Edited = CopyCachedVariable(kLegacyOrderVariableIndex);
  const OptionOrder BootOrder = ReadBootOrder();
  if (Edited.empty() || BootOrder.empty())
    return EFI_SUCCESS;
  PoolBuffer Sorted = PoolBuffer::CopyOf(Edited.Span());
  const PoolBuffer Output = PoolBuffer::CopyOf(Edited.Span());
  if (!Sorted || !Output)
    return EFI_OUT_OF_RESOURCES;

  std::vector<UINT8> DisabledPaths;
  UINTN Offset = 0;
  for (auto& [Group, Option, Rank] : SortGroups(Edited.Span(), BootOrder)) {
    const ByteSpan Bytes = Edited.Span().subspan(Group.Offset, Group.EndOffset() - Group.Offset);
    std::copy(Bytes.begin(), Bytes.end(), Sorted.begin() + Offset);
    std::copy(Bytes.begin(), Bytes.end(), Output.begin() + Offset);
    Group.Offset = std::exchange(Offset, Offset + Bytes.size());
    if (Option) {
      Option->GroupOffset = static_cast<UINT16>(Group.Offset);
      MarkDisabledMembers(Group, *Option, DisabledPaths);
      WriteLegacyGroupEntries(Output.Span(), Group);
    }
  }
  gVariableCache[kLegacyOrderVariableIndex] = std::move(Sorted);

  EFI_STATUS Result = EFI_SUCCESS;
  if (StoreWhenChanged(kLegacyDevOrderName, kLegacyDevOrderGuid, kStoredRuntimeVariable, Output.Span(), Result))
    SignalProtocolEvent(kBootOrderChangedGuid);
  StoreWhenChanged(kDisabledDevicesName, kDisabledDevicesGuid, kStoredBootVariable, DisabledPaths, Result);
  return Result;
}
