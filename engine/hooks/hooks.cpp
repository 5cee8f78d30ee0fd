#include "engine/hooks/hooks.h"

#include <algorithm>

#include "engine/board_hooks/board_hooks.h"
#include "engine/boot/boot_menu.h"
#include "engine/engine_state.h"
#include "engine/hooks/default_handlers.h"
#include "engine/hooks/hook_list.h"
#include "engine/hooks/page_rules.h"
#include "engine/password/password.h"
#include "engine/post/hot_keys.h"
#include "engine/post/post_screen.h"

void RunHook(HOOK_ID Id, void (*Default)()) {
  HookEntries(gPlainHooks, Id, Default).Run();
}

bool HasHookHandlers(HOOK_ID Id) {
  const HookEntries Entries(gPlainHooks, Id, nullptr);
  return Entries.begin() != Entries.end();
}

UINT64 RunHookWithArg(HOOK_ID Id, UINT64 (*Default)(void*), void* Argument) {
  return HookEntries(gOneArgumentHooks, Id, Default).Run(Argument);
}

void RunHookWithTwoArgs(HOOK_ID Id, void (*Default)(void*, void*), void* First, void* Second) {
  HookEntries(gTwoArgumentHooks, Id, Default).Run(First, Second);
}

bool RunPostPasswordHook() {
  bool Asked = false;
  for (const auto Handler : HookEntries(gPostPasswordHook, HOOK_CHECK_POST_PASSWORD, CheckPostPassword))
    Asked |= Handler();
  return Asked;
}

bool MayPostPasswordHookAsk() {
  // These ask only when the engine's own check would; the drive watch never reports having asked.
  constexpr bool (*kAskOnlyWhenDue[])() = {CheckPostPassword, CheckUserPasswordAtPost, RegisterDrivePasswordNotify};
  const auto Handlers = HookEntries(gPostPasswordHook, HOOK_CHECK_POST_PASSWORD, CheckPostPassword);
  const bool AllKnown = std::all_of(Handlers.begin(), Handlers.end(), [&](auto* Handler) {
    return std::find(std::begin(kAskOnlyWhenDue), std::end(kAskOnlyWhenDue), Handler) != std::end(kAskOnlyWhenDue);
  });
  return !AllKnown || IsPostPasswordDue();
}

KeyAction MapKeyToAction(const KEY_RECORD& Key) {
  return HookEntries(gMapKeyHook, HOOK_MAP_KEY_ACTION, MapKeyToActionDefault).Run(Key);
}

KeyAction MapMouseToAction(const MOUSE_ACTION_RECORD* Record) {
  return HookEntries(gMapMouseHook, HOOK_MAP_MOUSE_ACTION, MapMouseToActionDefault).Run(Record);
}

SCREEN_COLOURS GetScreenColours() {
  SCREEN_COLOURS Colours = {};
  HookEntries(gScreenColoursHook, HOOK_GET_SCREEN_COLOURS, GetScreenColoursDefault).Run(Colours);
  return Colours;
}

void RunEncodePasswordHook(CHAR16* Password, UINTN Size) {
  HookEntries(gEncodePasswordHook, HOOK_ENCODE_PASSWORD, EncodePassword).Run(Password, Size);
}

void RunLoadDefaultsActionHook(const VariableCache& Defaults, const MESSAGE_RECORD* Confirmation) {
  HookEntries(gLoadDefaultsHook, HOOK_LOAD_DEFAULTS_ACTION, LoadDefaultsAction).Run(Defaults, Confirmation);
}

void PollHotKeysNotify(EFI_EVENT Event, void* Context) {
  RunHookWithTwoArgs(HOOK_POLL_HOT_KEYS, PollPostHotKeys, Event, Context);
}

void RunShowQuietBootLogoHook() {
  RunHook(HOOK_SHOW_QUIET_BOOT_LOGO, ShowQuietBootLogo);
}

void RunCheckSetupPasswordHook() {
  RunHook(HOOK_CHECK_SETUP_PASSWORD, CheckSetupPassword);
}

void RunEngineStartHook() {
  RunHook(HOOK_ENGINE_START, StartEngineDefaults);
}

void RunBeforeEfiBootHook() {
  RunHook(HOOK_BEFORE_EFI_BOOT, ClosePostTimerEvent);
}

void RunBootFlowBootMenuHook() {
  RunHook(HOOK_BOOT_FLOW_BOOT_MENU, RunBootMenu);
}

void RunBootMenuSelectionHook() {
  RunHook(HOOK_BOOT_MENU_SELECTION, BootMenuSelection);
}

void RunSetupEntryHook() {
  RunHook(HOOK_SETUP_ENTRY, ApplySetupEntryPageRules);
}
