// The handlers of every hook. This is the file in which a board tailors the engine.
#include "engine/hooks/hook_list.h"

#include "engine/board_hooks/board_hooks.h"
#include "engine/boot/boot_menu.h"
#include "engine/engine_state.h"
#include "engine/hooks/default_handlers.h"
#include "engine/hooks/page_rules.h"
#include "engine/password/password.h"
#include "engine/post/hot_keys.h"
#include "engine/post/post_screen.h"

namespace {

constexpr HOOK_ROW<void()> kPlainRows[] = {
    // Power-on.
    {HOOK_ENGINE_START, {StartEngineDefaults, InstallBoardPostProtocol}},
    {HOOK_SHOW_QUIET_BOOT_LOGO, {ShowQuietBootLogo, ResetIfPending, BoardPostScreenSetup, RegisterConsoleEvent}},
    {HOOK_POST_LOGO_DRAWN, {RegisterConsoleEvent}},
    {HOOK_POST_SCREEN_READY},
    {HOOK_QUIET_BOOT_LEFT},
    {HOOK_POST_START},
    {HOOK_POST_IDLE},
    {HOOK_TEXT_ENTRY_KEY_REFUSED},

    // Setup.
    {HOOK_CHECK_SETUP_PASSWORD, {CheckSetupPassword, RenameDriveBootOptions, CallPlatformSetupHook}},
    {HOOK_SETUP_ENTRY, {ApplySetupEntryPageRules, InstallBoardControlHandlers}},
    {HOOK_SETUP_ENTRY_LATE, {HandleVgaNotFound, InstallBoardHelperProtocol}},
    {HOOK_VARIABLE_CHANGED},
    {HOOK_VARIABLES_RESTORED},
    {HOOK_DEFAULTS_LOADED},
    {HOOK_DEFAULTS_APPLIED, {UpdateSecureVarPresent, UpdatePcrBitmap}},
    {HOOK_CHANGES_DISCARDED, {UpdateSecureVarPresent}},
    {HOOK_BOOT_OPTIONS_SAVED, {IncrementUpdateCount}},
    {HOOK_BEFORE_RESET, {ClearCmosFlagBeforeReset, RestoreDriveLockBeforeReset}},

    // Booting.
    {HOOK_BOOT_FLOW_BOOT_MENU, {ShowBootMenuFromBootFlow}},
    {HOOK_BOOT_MENU_SELECTION, {ShowBbsPopupFromHook}},
    {HOOK_PROCEED_TO_BOOT},
    {HOOK_BEFORE_BOOT_OPTION},
    {HOOK_BEFORE_LEGACY_BOOT, {SetBootDisplayMode, SetLegacyRegionForBoot}},
    {HOOK_AFTER_LEGACY_BOOT, {DeleteLastBootVariable, CallLegacyBootCurrentHook}},
    {HOOK_BEFORE_EFI_BOOT,
     {ClosePostTimerEvent, SetBootDisplayMode, CopyTablesToLegacyRegion, CallPlatformBootHookStart, CheckOsLoaderFile}},
    {HOOK_AFTER_EFI_BOOT, {CallPlatformBootHookEnd}},

    {HOOK_RESERVED_27},
};

constexpr HOOK_ROW<UINT64(void*)> kOneArgumentRows[] = {
    {HOOK_RESERVED_10},
    {HOOK_RESERVED_11},
    {HOOK_RESERVED_12},
    {HOOK_RESERVED_13},
};

constexpr HOOK_ROW<void(void*, void*)> kTwoArgumentRows[] = {
    {HOOK_POLL_HOT_KEYS, {PollPostHotKeys, CallPlatformKeyHook}},
    {HOOK_RESERVED_24},
};

constexpr HOOK_ROW<bool()> kPostPasswordRow[] = {
    {HOOK_CHECK_POST_PASSWORD, {CheckUserPasswordAtPost, RegisterDrivePasswordNotify}},
};

constexpr HOOK_ROW<KeyAction(KEY_RECORD)> kMapKeyRow[] = {
    {HOOK_MAP_KEY_ACTION, {MapKeyToActionDefault}},
};

constexpr HOOK_ROW<KeyAction(const MOUSE_ACTION_RECORD*)> kMapMouseRow[] = {
    {HOOK_MAP_MOUSE_ACTION, {MapMouseToActionDefault}},
};

constexpr HOOK_ROW<void(CHAR16*, UINTN)> kEncodePasswordRow[] = {
    {HOOK_ENCODE_PASSWORD, {EncodePassword}},
};

constexpr HOOK_ROW<void(SCREEN_COLOURS&)> kScreenColoursRow[] = {
    {HOOK_GET_SCREEN_COLOURS, {GetScreenColoursDefault}},
};

constexpr HOOK_ROW<void(const VariableCache&, const MESSAGE_RECORD*)> kLoadDefaultsRow[] = {
    {HOOK_LOAD_DEFAULTS_ACTION, {LoadDefaultsAction}},
};

}  // namespace

const HOOK_LIST<void()> gPlainHooks = kPlainRows;
const HOOK_LIST<UINT64(void*)> gOneArgumentHooks = kOneArgumentRows;
const HOOK_LIST<void(void*, void*)> gTwoArgumentHooks = kTwoArgumentRows;
const HOOK_LIST<bool()> gPostPasswordHook = kPostPasswordRow;
const HOOK_LIST<KeyAction(KEY_RECORD)> gMapKeyHook = kMapKeyRow;
const HOOK_LIST<KeyAction(const MOUSE_ACTION_RECORD*)> gMapMouseHook = kMapMouseRow;
const HOOK_LIST<void(CHAR16*, UINTN)> gEncodePasswordHook = kEncodePasswordRow;
const HOOK_LIST<void(SCREEN_COLOURS&)> gScreenColoursHook = kScreenColoursRow;
const HOOK_LIST<void(const VariableCache&, const MESSAGE_RECORD*)> gLoadDefaultsHook = kLoadDefaultsRow;
