// Matches the stored groups with the legacy boot options, and brings both orders into their normal form.
#include <algorithm>

#include "engine/legacy/bbs_table.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/legacy/legacy_order.h"
#include "engine/support/device_paths.h"
#include "engine/support/variables.h"

namespace {

constexpr UINT16 kNoGroupOffset = UINT16_MAX;

bool BeginsWithPath(ByteSpan Bytes, const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const ByteSpan Wanted = DevicePathBytes(Path);
  return Bytes.size() >= Wanted.size() && std::equal(Wanted.begin(), Wanted.end(), Bytes.begin());
}

ByteSpan AfterFirstPath(ByteSpan Paths) {
  return Paths.subspan(DevicePathByteLength(reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Paths.data())));
}

// Where two options have one type, each carries the path of its group's first device behind its own.
bool LegacyGroupMatchesOption(const BOOT_OPTION_RECORD& Option, const LEGACY_GROUP& Group, const BBS_INFO& Bbs) {
  if (Group.Entries.empty() || Group.Type != GetBbsDeviceType(Option))
    return false;
  const ByteSpan SecondPath = AfterFirstPath(Option.FilePaths);
  const EFI_DEVICE_PATH_PROTOCOL* Device = Bbs.Path(BbsIndexOf(Group.Entries.front()));
  return SecondPath.empty() || Device == nullptr || BeginsWithPath(SecondPath, Device) || Device->Type == Group.Type;
}

// A device without a path cannot be listed, and so keeps its mark.
bool IsDeviceInDisabledDevs(const EFI_DEVICE_PATH_PROTOCOL* Device) {
  if (Device == nullptr)
    return true;
  const PoolBuffer Disabled = ReadVariableAlloc(kDisabledDevicesName, kDisabledDevicesGuid);
  for (ByteSpan Paths = Disabled.Span(); IsValidDevicePath(Paths); Paths = AfterFirstPath(Paths)) {
    if (BeginsWithPath(Paths, Device))
      return true;
  }
  return false;
}

void NormaliseDisabledEntries(LEGACY_GROUP& Group, const BBS_INFO& Bbs) {
  for (UINT16& Entry : Group.Entries) {
    if (IsLegacyEntryDisabled(Entry) &&
        (Group.Type == BBS_EMBED_NETWORK || !IsDeviceInDisabledDevs(Bbs.Path(BbsIndexOf(Entry)))))
      Entry = BbsIndexOf(Entry);
  }
  auto Free = Group.Entries.begin();
  for (UINT16& Entry : Group.Entries) {
    if (!IsLegacyEntryDisabled(Entry))
      std::swap(*Free++, Entry);
  }
}

// Moves the option's group from Unused to the end of Order. False when it has none.
bool TakeGroup(BOOT_OPTION_RECORD& Option, std::vector<LEGACY_GROUP>& Unused, const BBS_INFO& Bbs, ByteWriter& Order) {
  const auto Group = std::find_if(Unused.begin(), Unused.end(), [&](const LEGACY_GROUP& Candidate) {
    return LegacyGroupMatchesOption(Option, Candidate, Bbs);
  });
  if (Group == Unused.end())
    return false;
  NormaliseDisabledEntries(*Group, Bbs);
  Option.GroupOffset = AppendLegacyGroup(Order, *Group);
  for (const UINT16 Entry : Group->Entries)
    Option.Members.push_back({BbsIndexOf(Entry), GetBbsDeviceName(Bbs, BbsIndexOf(Entry))});
  Unused.erase(Group);
  return true;
}

EFI_STATUS PublishGroupCount(UINT16 Count) {
  WriteVariable(u"LegacyDev", kLegacyDevOrderGuid, kVolatileBootVariable, Count);
  return WriteVariable(u"LegacyGroup", kLegacyDevOrderGuid, kVolatileBootVariable, UINT16{0});
}

}  // namespace

EFI_STATUS BuildLegacyDeviceGroups() {
  const std::optional<BBS_INFO> Bbs = ReadBbsInfo();
  if (!Bbs)
    return EFI_NOT_FOUND;
  for (BOOT_OPTION_RECORD& Option : gBootOptions) {
    Option.GroupOffset = kNoGroupOffset;
    Option.Members.clear();
  }

  UINT32 Attributes = kStoredRuntimeVariable;
  const PoolBuffer Stored = ReadVariableAlloc(kLegacyDevOrderName, kLegacyDevOrderGuid, &Attributes);
  const OptionOrder StoredBootOrder = ReadBootOrder();
  if (Stored.empty() || StoredBootOrder.empty())
    return PublishGroupCount(0);
  std::optional<std::vector<LEGACY_GROUP>> Unused = ReadLegacyGroups(Stored.Span());
  if (!Unused)
    return EFI_VOLUME_CORRUPTED;
  for (LEGACY_GROUP& Group : *Unused)
    std::erase_if(Group.Entries, [&Bbs](UINT16 Entry) { return Bbs->Device(BbsIndexOf(Entry)) == nullptr; });

  const UINTN StoredCount = Unused->size();
  ByteWriter Order;
  ByteWriter BootOrder;
  for (const UINT16 Number : StoredBootOrder) {
    BOOT_OPTION_RECORD* Option = FindBootOption(Number);
    if (Option != nullptr && (!Option->IsLegacy() || TakeGroup(*Option, *Unused, *Bbs, Order)))
      BootOrder.U16(Number);
  }
  gRT->SetVariable(kLegacyDevOrderName, &kLegacyDevOrderGuid, Attributes, Order.Size(), Order.Span().data());
  gRT->SetVariable(u"BootOrder", &EFI_GLOBAL_VARIABLE, kStoredRuntimeVariable, BootOrder.Size(),
                   BootOrder.Span().data());
  return PublishGroupCount(static_cast<UINT16>(StoredCount - Unused->size()));
}
