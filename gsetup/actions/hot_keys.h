// The function keys of the graphical setup.
#pragma once

#include "platform/protocols/key_code.h"

// Runs the handler of every row of the hot-key table that matches the key.
void DispatchHotKey(const KEY_RECORD& Key);

void OnHelpKey();
