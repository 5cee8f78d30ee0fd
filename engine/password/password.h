// The user and administrator passwords, and the access level that they grant.
#pragma once

#include <string_view>

#include "platform/memory.h"
#include "platform/protocols/engine_settings.h"
#include "platform/protocols/post_screen_override.h"

struct SETUP_CONTROL_RECORD;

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
// The stored form in a field of Size bytes, which is all zero for an empty password. No memory when the pool has none.
SecretBuffer EncodePasswordBuffer(std::u16string_view Password, UINTN Size);
// Changes only 'a' to 'z'.
void UpcaseString(CHAR16* Text, UINTN Count);
// A field of the engine's settings is encoded, or else plain upper case as a factory tool may have left it.
bool MatchesSetupPassword(ByteSpan Stored, std::u16string_view Entered);

// For password questions, by the cache. A drive checks its own password.
bool IsStringQuestionNonEmpty(const SETUP_CONTROL_RECORD& Control);
bool CheckOldPassword(const SETUP_CONTROL_RECORD& Control, std::u16string_view Entered);
// Hands a drive's password to the drive, and puts any other into the cache. An empty one clears it.
EFI_STATUS StorePassword(const SETUP_CONTROL_RECORD& Control, const CHAR16* Password);

// Asks in text mode until a password matches, which grants its level, or the tries are used up.
ACCESS_LEVEL PromptPasswordText(UINT64& TriesLeft);
