// The passwords of drives with ATA security.
#pragma once

#include "platform/uefi/hii.h"

// Once per boot, before the first launch.
void FreezeSecurityDrives();
// Selects a drive and refreshes "IDESecDev" with its state. Returns the drive's label, or 0xFFFF.
EFI_STRING_ID SaveDriveSecurityState(UINT16 Drive);
// Refreshes the cached security state for the selected drive.
void RefreshSelectedDriveStatus();
