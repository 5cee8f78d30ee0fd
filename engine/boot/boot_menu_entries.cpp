#include "engine/boot/boot_menu_entries.h"

#include <algorithm>

#include "engine/legacy/legacy_groups.h"
#include "engine/support/strings.h"
#include "engine/support/variables.h"
#include "engine/variables/variable_cache.h"

namespace {

constexpr EFI_GUID kBootMenuCountGuid = "052E6EB0-F240-42C5-8309-45874545C6B4"_guid;

bool Contains(const OptionOrder& Order, UINT16 Number) {
  return std::find(Order.begin(), Order.end(), Number) != Order.end();
}

OptionOrder EditedBootOrder() {
  return ParseOrder(ReadVariableCached(kBootOrderVariableIndex));
}

// The disabled options take the places of the placeholders.
OptionOrder CompleteBootOrder() {
  OptionOrder Order = EditedBootOrder();
  for (const BOOT_OPTION_RECORD& Option : gBootOptions) {
    const auto Free = std::find(Order.begin(), Order.end(), gBootOptionPlaceholder);
    if (Free != Order.end() && !Contains(Order, Option.Number))
      *Free = Option.Number;
  }
  return Order;
}

void AppendEntries(std::vector<BOOT_MENU_ENTRY>& Entries, BOOT_OPTION_RECORD& Option) {
  if (!Option.IsLegacy())
    return Entries.push_back({&Option, std::nullopt});
  for (UINTN Member = 0; Member < Option.Members.size(); ++Member)
    Entries.push_back({&Option, Member});
}

}  // namespace

std::vector<BOOT_MENU_ENTRY> ListBootMenuEntries(ENTRY_ORDER Order) {
  std::vector<BOOT_MENU_ENTRY> Entries;
  if (Order == ENTRY_ORDER::AsListed) {
    for (BOOT_OPTION_RECORD& Option : gBootOptions)
      AppendEntries(Entries, Option);
    return Entries;
  }
  for (const UINT16 Number : CompleteBootOrder()) {
    if (BOOT_OPTION_RECORD* Option = FindBootOption(Number))
      AppendEntries(Entries, *Option);
  }
  return Entries;
}

UINT16 CountBootMenuEntries() {
  return static_cast<UINT16>(ListBootMenuEntries(ENTRY_ORDER::AsListed).size());
}

EFI_STATUS PublishBootMenuCount() {
  return WriteVariable(u"BootNowCount", kBootMenuCountGuid, kVolatileBootVariable, CountBootMenuEntries());
}

PoolString GetBootMenuEntryName(UINTN Entry, ENTRY_ORDER Order) {
  const std::vector<BOOT_MENU_ENTRY> Entries = ListBootMenuEntries(Order);
  if (Entry >= Entries.size() || Entries[Entry].Option->IsHidden())
    return nullptr;
  const auto& [Option, Member] = Entries[Entry];
  return DuplicateString(Member ? Option->Members[*Member].Name : Option->Description);
}

bool IsBootMenuEntryDisabled(UINTN Entry, ENTRY_ORDER Order, DISABLED_BY By) {
  const std::vector<BOOT_MENU_ENTRY> Entries = ListBootMenuEntries(Order);
  if (Entry >= Entries.size())
    return Order == ENTRY_ORDER::BootOrder && EditedBootOrder().empty();
  const auto& [Option, Member] = Entries[Entry];
  return Member ? IsLegacyGroupItemDisabled(*Option, *Member, By) : IsBootOptionDisabled(*Option, By);
}

bool IsBootOptionDisabled(const BOOT_OPTION_RECORD& Option, DISABLED_BY By) {
  return By == DISABLED_BY::Stored ? !Option.IsActive() : !Contains(EditedBootOrder(), Option.Number);
}

bool IsLegacyGroupItemDisabled(const BOOT_OPTION_RECORD& Option, UINTN Member, DISABLED_BY By) {
  if (IsBootOptionDisabled(Option, By) || Member >= Option.Members.size())
    return true;
  const std::optional<LEGACY_GROUP> Group =
      ReadLegacyGroup(ReadVariableCached(kLegacyOrderVariableIndex), Option.GroupOffset);
  if (!Group)
    return true;
  if (By == DISABLED_BY::Edited)
    return !Contains(Group->Entries, Option.Members[Member].BbsIndex);
  return Member >= Group->Entries.size() || IsLegacyEntryDisabled(Group->Entries[Member]);
}
