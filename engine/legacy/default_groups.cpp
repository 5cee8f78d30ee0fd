// Adapts "DefaultLegacyDevOrder" to the order in which the groups stand now.
#include <algorithm>

#include "engine/legacy/bbs_table.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/device_paths.h"
#include "engine/support/events.h"
#include "engine/support/variables.h"
#include "forms/actions/setup_actions.h"

namespace {

// Each group can be taken only once.
template <typename Predicate>
std::optional<LEGACY_GROUP> TakeFirst(std::vector<LEGACY_GROUP>& Groups, Predicate Matches) {
  const auto Found = std::find_if(Groups.begin(), Groups.end(), Matches);
  if (Found == Groups.end())
    return std::nullopt;
  LEGACY_GROUP Group = std::move(*Found);
  Groups.erase(Found);
  return Group;
}

bool IsUsbDevicePath(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Path)) {
    if (Node.As<USB_DEVICE_PATH>() || Node.As<USB_CLASS_DEVICE_PATH>() || Node.As<USB_WWID_DEVICE_PATH>())
      return true;
  }
  return false;
}

// USB drives are hard disks to the legacy BIOS, but form a group of their own.
bool AreOfOneKind(const LEGACY_GROUP& First, const LEGACY_GROUP& Second, const BBS_INFO& Bbs) {
  const auto IsOnUsb = [&Bbs](const LEGACY_GROUP& Group) {
    return !Group.Entries.empty() && IsUsbDevicePath(Bbs.Path(BbsIndexOf(Group.Entries.front())));
  };
  return First.Type == Second.Type && (First.Type != BBS_HARDDISK || IsOnUsb(First) == IsOnUsb(Second));
}

bool IsGroupOf(const BOOT_OPTION_RECORD& Option, const LEGACY_GROUP& Group) {
  const auto IsFirstMember = [&Option](UINT16 Entry) { return BbsIndexOf(Entry) == Option.Members.front().BbsIndex; };
  return Group.Type == GetBbsDeviceType(Option) &&
         std::any_of(Group.Entries.begin(), Group.Entries.end(), IsFirstMember);
}

}  // namespace

PoolBuffer MatchDefaultLegacyDevOrder(ByteSpan DefaultOrder) {
  const std::optional<BBS_INFO> Bbs = ReadBbsInfo();
  const PoolBuffer StoredOrder = ReadVariableAlloc(kLegacyDevOrderName, kLegacyDevOrderGuid);
  const std::optional<std::vector<LEGACY_GROUP>> Stored = ReadLegacyGroups(StoredOrder);
  std::optional<std::vector<LEGACY_GROUP>> Defaults = ReadLegacyGroups(DefaultOrder);
  if (!Bbs || !Stored || !Defaults || DefaultOrder.empty() || StoredOrder.size() != DefaultOrder.size())
    return {};

  ByteWriter Matched;
  for (const LEGACY_GROUP& Group : *Stored) {
    const std::optional<LEGACY_GROUP> Partner =
        TakeFirst(*Defaults, [&](const LEGACY_GROUP& Default) { return AreOfOneKind(Group, Default, *Bbs); });
    if (!Partner)
      return {};
    AppendLegacyGroup(Matched, *Partner);
  }
  return Defaults->empty() ? PoolBuffer::CopyOf(Matched.Span()) : PoolBuffer();
}

EFI_STATUS ApplyDefaultLegacyDevOrder(PoolBuffer& CachedOrder, ByteSpan DefaultOrder) {
  const OptionOrder BootOrder = ReadBootOrder();
  if (LocateLegacyBios() == nullptr || BootOrder.empty())
    return EFI_NOT_FOUND;
  std::optional<std::vector<LEGACY_GROUP>> Defaults = ReadLegacyGroups(DefaultOrder);
  if (!Defaults)
    return EFI_VOLUME_CORRUPTED;

  // The options learn their new offsets only once the whole order stands.
  ByteWriter Order;
  std::vector<std::pair<BOOT_OPTION_RECORD*, UINT16>> Offsets;
  for (const UINT16 Number : BootOrder) {
    BOOT_OPTION_RECORD* Option = FindBootOption(Number);
    if (Option == nullptr)
      return EFI_NOT_FOUND;
    if (Option->Members.empty())
      continue;
    std::optional<LEGACY_GROUP> Group =
        TakeFirst(*Defaults, [Option](const LEGACY_GROUP& Default) { return IsGroupOf(*Option, Default); });
    if (!Group)
      Group = ReadLegacyGroup(CachedOrder, Option->GroupOffset);
    if (!Group)
      return EFI_NOT_FOUND;
    std::replace_if(Group->Entries.begin(), Group->Entries.end(), IsLegacyEntryDisabled, gBootOptionPlaceholder);
    Offsets.emplace_back(Option, AppendLegacyGroup(Order, *Group));
  }
  PoolBuffer Applied = PoolBuffer::CopyOf(Order.Span());
  if (!Applied)
    return EFI_OUT_OF_RESOURCES;
  CachedOrder = std::move(Applied);
  for (const auto& [Option, Offset] : Offsets)
    Option->GroupOffset = Offset;

  // The cached order marks its disabled devices differently from the stored one.
  PoolBuffer Stored = ReadVariableAlloc(kLegacyDevOrderName, kLegacyDevOrderGuid);
  MarkDisabledLegacyEntries(Stored.Span());
  if (!std::equal(Stored.begin(), Stored.end(), CachedOrder.begin(), CachedOrder.end()))
    SignalProtocolEvent(kBootOrderChangedGuid);
  return EFI_SUCCESS;
}
