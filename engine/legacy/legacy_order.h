// The groups of legacy devices in "LegacyDevOrder", and the boot priorities that a legacy BIOS gets from them.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/boot/boot_options.h"
#include "platform/memory.h"

// Rebuilds the groups and the members of every legacy boot option.
EFI_STATUS BuildLegacyDeviceGroups();
// The name of the group's first device.
std::u16string GetLegacyGroupText(const BOOT_OPTION_RECORD& Option);

// The default order rearranged to have the groups of the stored one. Empty when the two do not correspond.
PoolBuffer MatchDefaultLegacyDevOrder(ByteSpan DefaultOrder);

// Rebuilds the cached order from the default one, with its groups in the order of the stored "BootOrder".
EFI_STATUS ApplyDefaultLegacyDevOrder(PoolBuffer& CachedOrder, ByteSpan DefaultOrder);

// Of the device that the legacy BIOS has at this index of its table; null when it has none.
const EFI_DEVICE_PATH_PROTOCOL* GetBbsDevicePath(UINT16 BbsIndex);

// An empty order prioritises the option alone.
EFI_STATUS PrioritizeLegacyOptions(const BOOT_OPTION_RECORD& Option, std::span<const UINT16> Order);
EFI_STATUS PrioritizeLegacyDevice(const BOOT_OPTION_RECORD& Option, UINTN Member);

// The n-th legacy boot option that is not hidden, or null.
BOOT_OPTION_RECORD* FindLegacyGroupOption(UINTN Position);
// The legacy boot option whose group the priorities page shows.
extern BOOT_OPTION_RECORD* gSelectedLegacyGroup;
void SelectLegacyGroup(UINT16 Position);
// Gives a copy of the whole cached order in which the slot at this byte offset has been set to Choice.
EFI_STATUS EditBbsPriorityList(UINT16 Choice, UINTN Offset, PoolBuffer& Edited);

struct SETUP_CONTROL_RECORD;

// The entry beside the question's own in the cached order, or its own when there is none to change places with.
UINT16 GetAdjacentBbsPriority(const SETUP_CONTROL_RECORD& Control, bool Previous);
