// The engine's named extension points. The hook list (hook_list.cpp) names the handlers that run at each; a board
// tailors the engine there. An id without a row runs the default of its call site, and an empty row runs nothing.
#pragma once

#include "engine/variables/cache_entry.h"
#include "platform/uefi/types.h"

enum HOOK_ID : UINT32 {
  HOOK_SHOW_QUIET_BOOT_LOGO = 0xFFFF0001,
  HOOK_CHECK_POST_PASSWORD,
  HOOK_CHECK_SETUP_PASSWORD,
  HOOK_PROCEED_TO_BOOT,
  HOOK_ENGINE_START,
  HOOK_POST_START,
  HOOK_MAP_KEY_ACTION,
  HOOK_POLL_HOT_KEYS,
  HOOK_BEFORE_LEGACY_BOOT,
  HOOK_AFTER_LEGACY_BOOT,
  HOOK_BEFORE_EFI_BOOT,
  HOOK_AFTER_EFI_BOOT,
  HOOK_BOOT_OPTIONS_SAVED,
  HOOK_DEFAULTS_APPLIED,
  HOOK_POST_IDLE,
  HOOK_RESERVED_10,
  HOOK_RESERVED_11,
  HOOK_RESERVED_12,
  HOOK_RESERVED_13,
  HOOK_ENCODE_PASSWORD,
  HOOK_GET_SCREEN_COLOURS,
  HOOK_TEXT_ENTRY_KEY_REFUSED,
  HOOK_VARIABLES_RESTORED,
  HOOK_DEFAULTS_LOADED,
  HOOK_CHANGES_DISCARDED,
  HOOK_VARIABLE_CHANGED,
  HOOK_BOOT_FLOW_BOOT_MENU,
  HOOK_BOOT_MENU_SELECTION,
  HOOK_LOAD_DEFAULTS_ACTION,
  HOOK_BEFORE_RESET,
  HOOK_MAP_MOUSE_ACTION,
  HOOK_BEFORE_BOOT_OPTION,
  HOOK_POST_SCREEN_READY,
  HOOK_SETUP_ENTRY,
  HOOK_POST_LOGO_DRAWN,
  HOOK_RESERVED_24,
  HOOK_QUIET_BOOT_LEFT,
  HOOK_SETUP_ENTRY_LATE,
  HOOK_RESERVED_27,
};
static_assert(HOOK_RESERVED_27 == 0xFFFF0027);

struct MESSAGE_RECORD;

// Runs a hook that takes no arguments.
void RunHook(HOOK_ID Id, void (*Default)() = nullptr);
// Whether RunHook without a default runs anything for the id.
bool HasHookHandlers(HOOK_ID Id);

// The hooks that have a default or arguments. For the key, pointer and colour hooks see engine/input/keys.h and
// engine/text_screen/screen_colours.h.
void RunShowQuietBootLogoHook();
// True when a handler asked for a password, which has then drawn over the post screen.
bool RunPostPasswordHook();
// False only when every handler is one of the engine's own and none has anything to ask now.
bool MayPostPasswordHookAsk();
void RunCheckSetupPasswordHook();
void RunEngineStartHook();
// Also the notify function of the hot-key timer.
void PollHotKeysNotify(EFI_EVENT Event = nullptr, void* Context = nullptr);
void RunBeforeEfiBootHook();
// Size counts bytes.
void RunEncodePasswordHook(CHAR16* Password, UINTN Size);
void RunBootFlowBootMenuHook();
void RunBootMenuSelectionHook();
void RunLoadDefaultsActionHook(const VariableCache& Defaults, const MESSAGE_RECORD* Confirmation);
void RunSetupEntryHook();
// For HOOK_RESERVED_10 to HOOK_RESERVED_13. Returns the last handler's result.
UINT64 RunHookWithArg(HOOK_ID Id, UINT64 (*Default)(void*), void* Argument);
// For HOOK_POLL_HOT_KEYS and HOOK_RESERVED_24.
void RunHookWithTwoArgs(HOOK_ID Id, void (*Default)(void*, void*), void* First, void* Second);
