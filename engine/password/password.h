// The user and administrator passwords, and the access level that they grant.
#pragma once

#include "platform/memory.h"
#include "platform/protocols/engine_settings.h"
#include "platform/protocols/post_screen_override.h"

// Which passwords are set.
struct PASSWORD_STATE {
  bool User = false;
  bool Administrator = false;
};

// The engine's settings, cached or else stored.
PoolBuffer ReadPasswordVariable();
PASSWORD_STATE GetPasswordState();
// Sets gAccessLevel and publishes it to other drivers.
EFI_STATUS SetAccessLevel(ACCESS_LEVEL Level);

// The default of HOOK_ENCODE_PASSWORD. Size counts bytes.
void EncodePassword(CHAR16* Password, UINTN Size);

// Asks in text mode until a password matches, which grants its level, or the tries are used up.
ACCESS_LEVEL PromptPasswordText(UINT64& TriesLeft);
