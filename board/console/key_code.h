// The key-code protocol, on the system's console-input handle and over its extended text input.
#pragma once

#include "platform/uefi/console.h"

namespace board {

EFI_STATUS StartKeyCode();

// Makes this the next stroke that the protocol reports. It does not signal WaitForKey: the graphical setup polls.
void InjectKey(EFI_INPUT_KEY Key);

}  // namespace board
