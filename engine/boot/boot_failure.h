// Tells the user when Secure Boot has refused a boot option. Other failures pass in silence.
#pragma once

#include "platform/uefi/status.h"

// After a legacy boot.
void ShowSecurityViolation(EFI_STATUS Status);
// After an image has failed to load.
void ShowBootFailure(EFI_STATUS Status);
