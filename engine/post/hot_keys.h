// The hot keys of the power-on screen. They only leave requests, on which the post-and-boot flow acts.
#pragma once

#include <optional>

#include "platform/uefi/types.h"

// The boot option of the Key#### hot key that was pressed.
extern std::optional<UINT16> gHotKeyBootOption;

// The default of HOOK_POLL_HOT_KEYS; it has no use for the timer's arguments.
void PollPostHotKeys(EFI_EVENT Event, void* Context);
