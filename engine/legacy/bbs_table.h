// The legacy BIOS's table of bootable devices, and their names.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/boot/boot_options.h"
#include "platform/uefi/legacy_bios.h"

struct BBS_INFO {
  // Indexes come from variables that others can write; both give null for one beyond the table.
  BBS_TABLE* Device(UINT16 Index) const { return Index < Devices.size() ? &Devices[Index] : nullptr; }
  const EFI_DEVICE_PATH_PROTOCOL* Path(UINT16 Index) const;

  std::span<BBS_TABLE> Devices;
  std::span<const HDD_INFO> Channels;
};

// Null on a platform without one.
EFI_LEGACY_BIOS_PROTOCOL* LocateLegacyBios();
std::optional<BBS_INFO> ReadBbsInfo();

// Of a legacy option; 0 for any other.
UINT16 GetBbsDeviceType(const BOOT_OPTION_RECORD& Option);

// Where the device is attached, such as "Primary Master". Empty when its path does not tell.
std::u16string BuildBootOptionDisplayName(const BBS_INFO& Bbs, UINT16 Index);
// As the boot menu shows it, with the size of a drive. The index must be in the table.
std::u16string GetBbsDeviceName(const BBS_INFO& Bbs, UINT16 Index);
