// Saves the edited boot, driver and legacy device orders, and deletes boot and driver options.
#pragma once

#include "platform/uefi/status.h"

// Each writes the order, with the options' active bits, and removes the options deleted in setup.
EFI_STATUS SaveBootOrder();
EFI_STATUS SaveDriverOrder();

// Writes "LegacyDevOrder" and "DisabledDevs" from the cached legacy device order.
EFI_STATUS SaveLegacyDevOrder();

// Takes the option out of its list and its order and tells the user; storage changes at the next save.
// EFI_NOT_FOUND for an unknown number, EFI_UNSUPPORTED for a legacy option.
EFI_STATUS DeleteBootOption(UINT16 Number);
EFI_STATUS DeleteDriverOption(UINT16 Number);

// Puts the options deleted since the last save back into their lists.
void RestoreDeletedOptions();
