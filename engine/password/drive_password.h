// The passwords of drives with ATA security.
#pragma once

#include "platform/uefi/hii.h"

struct SETUP_CONTROL_RECORD;

// Asks for the passwords of the locked drives, now and whenever another drive arrives.
void WatchSecurityDrives();
// Before every launch: forgets the drives' passwords and, once per boot, freezes their security.
void FreezeSecurityDrives();
// Selects a drive and refreshes "IDESecDev" with its state. Returns the drive's label, or 0.
EFI_STRING_ID SaveDriveSecurityState(UINT16 Drive);
// Refreshes the cached security state for the selected drive.
void RefreshSelectedDriveStatus();

// A string of the engine's own; 0 when there is no such drive. Unlike SaveDriveSecurityState it selects nothing.
EFI_STRING_ID GetSecurityDriveLabel(UINT16 Drive);
// Sets the selected drive's password; an empty one removes it. EFI_UNSUPPORTED for a question that is not a drive's.
EFI_STATUS HandleDrivePasswordQuestion(const SETUP_CONTROL_RECORD& Control, const CHAR16* Password);
// Succeeds when the selected drive has the question's password set and, unless Password is null, accepts it.
EFI_STATUS ApplyDrivePasswordValue(const SETUP_CONTROL_RECORD& Control, const CHAR16* Password);
