// Turns the stored groups into the priorities by which the legacy BIOS boots.
#include <algorithm>

#include "engine/legacy/bbs_table.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/variables.h"

namespace {

void ClearPriorities(const BBS_INFO& Bbs) {
  for (BBS_TABLE& Device : Bbs.Devices) {
    if (Device.BootPriority < BBS_DO_NOT_BOOT_FROM)
      Device.BootPriority = BBS_UNPRIORITIZED_ENTRY;
  }
}

using PRIORITY_TEST = bool (*)(UINT16 Priority);

// Numbers those enabled devices of the option's group whose present priority may be replaced, and bars the disabled.
void SetBbsGroupPriorities(const BBS_INFO& Bbs, UINT16& Next, const BOOT_OPTION_RECORD* Option,
                           PRIORITY_TEST IsReplaceable) {
  if (Option == nullptr || !Option->IsLegacy())
    return;
  const std::optional<LEGACY_GROUP> Group =
      ReadLegacyGroup(ReadVariableAlloc(kLegacyDevOrderName, kLegacyDevOrderGuid), Option->GroupOffset);
  if (!Group)
    return;
  for (const LEGACY_GROUP_MEMBER& Member : Option->Members) {
    BBS_TABLE* Device = Bbs.Device(Member.BbsIndex);
    if (Device != nullptr && std::count(Group->Entries.begin(), Group->Entries.end(), Member.BbsIndex) == 0)
      Device->BootPriority = BBS_DO_NOT_BOOT_FROM;
  }
  for (const UINT16 Entry : Group->Entries) {
    BBS_TABLE* Device = IsLegacyEntryDisabled(Entry) ? nullptr : Bbs.Device(Entry);
    if (Device != nullptr && IsReplaceable(Device->BootPriority))
      Device->BootPriority = Next++;
  }
}

void SetBbsPrioritiesFromDevOrder(const BBS_INFO& Bbs, UINT16 Next) {
  for (const UINT16 Number : ReadBootOrder())
    SetBbsGroupPriorities(Bbs, Next, FindBootOption(Number),
                          [](UINT16 Priority) { return Priority == BBS_UNPRIORITIZED_ENTRY; });
}

}  // namespace

EFI_STATUS PrioritizeLegacyOptions(const BOOT_OPTION_RECORD& Option, std::span<const UINT16> Order) {
  const std::optional<BBS_INFO> Bbs = ReadBbsInfo();
  if (!Bbs)
    return EFI_NOT_FOUND;
  ClearPriorities(*Bbs);
  const PRIORITY_TEST IsReplaceable = [](UINT16 Priority) { return Priority != 0 && Priority != BBS_DO_NOT_BOOT_FROM; };
  UINT16 Next = 0;
  if (Order.empty())
    SetBbsGroupPriorities(*Bbs, Next, &Option, IsReplaceable);
  for (const UINT16 Number : Order)
    SetBbsGroupPriorities(*Bbs, Next, FindBootOption(Number), IsReplaceable);
  return EFI_SUCCESS;
}

EFI_STATUS PrioritizeLegacyDevice(const BOOT_OPTION_RECORD& Option, UINTN Member) {
  const std::optional<BBS_INFO> Bbs = ReadBbsInfo();
  BBS_TABLE* Chosen = Bbs && Member < Option.Members.size() ? Bbs->Device(Option.Members[Member].BbsIndex) : nullptr;
  if (Chosen == nullptr)
    return EFI_NOT_FOUND;
  ClearPriorities(*Bbs);
  Chosen->BootPriority = 0;
  SetBbsPrioritiesFromDevOrder(*Bbs, 1);
  return EFI_SUCCESS;
}
