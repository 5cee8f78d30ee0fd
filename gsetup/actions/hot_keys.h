// The function keys of the graphical setup.
#pragma once

#include "platform/protocols/key_code.h"

// Runs the handler of every row of the hot-key table that matches the key.
void DispatchHotKey(const KEY_RECORD& Key);

// The keys that a button stands for too. Like the keys, they do nothing on a screen that does not offer them.
void OnHelpKey();
void OnSaveExitKey();
void OnOptimizedDefaultsKey();
