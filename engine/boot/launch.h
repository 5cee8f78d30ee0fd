// Starting boot options. Each call returns when the option could not be started or its image has returned.
#pragma once

#include <span>
#include <string_view>

#include "engine/boot/boot_menu_entries.h"

inline constexpr const CHAR16* kDefaultBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";
inline constexpr EFI_GUID kBuiltInShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// Every boot goes through here. With ReportErrors a failure is sent to the status-code protocol.
EFI_STATUS LaunchBootOption(const EFI_DEVICE_PATH_PROTOCOL* Path, ByteSpan OptionalData, bool ReportErrors);

// Order is the rest of the boot order from this option on, from which a legacy BIOS gets its priorities.
EFI_STATUS BootOptionByNumber(UINT16 Number, std::span<const UINT16> Order = {});
EFI_STATUS LaunchBootMenuEntry(UINTN Entry, ENTRY_ORDER Order = ENTRY_ORDER::BootOrder);

// These try every volume in turn until the file has run.
EFI_STATUS BootFromFirmwareVolumeFile(const EFI_GUID& File);
EFI_STATUS BootFromRemovableMedia(std::u16string_view FilePath);
