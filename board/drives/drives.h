// Gives every SATA disk simulated ATA security, and reports and repairs a simulated fault.
#pragma once

#include "platform/uefi/status.h"

namespace board {

inline constexpr EFI_GUID kSimulatedDrivesGuid = "5D0E8C47-93A1-4B6F-8E52-C7419AD3F068"_guid;
// One byte, set in setup: every disk then comes up in need of a repair.
inline constexpr const CHAR16* kDriveFaultName = u"DriveFault";

EFI_STATUS StartDrives();

}  // namespace board
