#include "engine/post/hot_keys.h"

#include <array>

#include "engine/boot/boot_flow_table.h"
#include "engine/boot/boot_options.h"
#include "engine/engine_state.h"
#include "engine/hooks/hooks.h"
#include "engine/input/keys.h"
#include "engine/post/bgrt.h"
#include "engine/post/post_screen.h"
#include "engine/post/post_screen_protocol.h"
#include "engine/text_screen/console_text.h"
#include "string_ids.h"

std::optional<UINT16> gHotKeyBootOption;

namespace {

// A board's own hot key: returns what the flow is to do for the key, or null when the key is not its own.
using HOT_KEY_CHECKER = BOOT_FLOW_HANDLER (*)(const KEY_RECORD& Key);
constexpr std::array<HOT_KEY_CHECKER, 0> kHotKeyCheckers = {};

bool RunRegisteredHotKeyCallbacks(const KEY_RECORD& Key) {
  for (const HOT_KEY_CHECKER Checker : kHotKeyCheckers) {
    if (const BOOT_FLOW_HANDLER Handler = Checker(Key)) {
      FindBootFlowRow(BOOT_FLOW::RegisteredHotKey)->Handler = Handler;
      return true;
    }
  }
  return false;
}

// The keypad's DEL gives '.' while Num Lock is on.
bool AsksForSetup(const KEY_RECORD& Key) {
  return IsKey(Key, {SCAN_DELETE, CHAR_NULL}) || IsKey(Key, {SCAN_F2, CHAR_NULL}) || IsKey(Key, {SCAN_NULL, u'.'});
}

const KEY_OPTION_ENTRY* FindKeyOption(const KEY_RECORD& Key) {
  for (const KEY_OPTION_ENTRY& Option : gKeyOptions) {
    if (IsKey(Key, Option.Key, Option.ShiftState))
      return &Option;
  }
  return nullptr;
}

void RequestBootMenu() {
  static bool NoticeShown;
  if (!std::exchange(NoticeShown, true))
    ShowPostText(GetConsoleText(STR_ENTERING_BOOT_MENU).c_str());
  gBootFlowValue = BOOT_FLOW::BootMenu;
}

void LeaveQuietBoot() {
  gQuietBoot = false;
  ClearGraphicsScreen();
  ClearBgrtDisplayedFlag();
  RunHook(HOOK_QUIET_BOOT_LEFT);
  DrawPostScreen();
}

bool AsksForBootMenu(const KEY_RECORD& Key) {
  return IsKey(Key, {SCAN_F8, CHAR_NULL});
}

// The user's password opens neither setup nor the boot menu, and the user is told so once.
bool RefuseAtUserLevel(const KEY_RECORD& Key) {
  if (gAccessLevel != ACCESS_LEVEL::User || !(AsksForSetup(Key) || AsksForBootMenu(Key)))
    return false;
  static bool NoticeShown;
  if (!std::exchange(NoticeShown, true))
    ShowPostNotice(GetConsoleText(STR_ADMINISTRATOR_PASSWORD_NEEDED).c_str());
  return true;
}

void HandleHotKey(const KEY_RECORD& Key) {
  if (RefuseAtUserLevel(Key))
    return;
  if (AsksForSetup(Key)) {
    gSetupRequested = true;
  } else if (AsksForBootMenu(Key)) {
    RequestBootMenu();
  } else if (const KEY_OPTION_ENTRY* Option = FindKeyOption(Key)) {
    gHotKeyBootOption = Option->BootOption;
    gBootFlowValue = BOOT_FLOW::HotKeyOption;
  } else if (RunRegisteredHotKeyCallbacks(Key)) {
    gBootFlowValue = BOOT_FLOW::RegisteredHotKey;
  } else if (gQuietBoot && Key.Key.ScanCode == SCAN_NULL && Key.Key.UnicodeChar == CHAR_TAB) {
    LeaveQuietBoot();
  }
}

}  // namespace

void PollPostHotKeys(EFI_EVENT, void*) {
  // A request that the flow has not seen yet must not be overwritten.
  if (gST->ConIn == nullptr || gSetupRequested || gBootFlowValue != BOOT_FLOW::Normal)
    return;
  for (KEY_RECORD Key; !EFI_ERROR(ReadKeyAndDropQueue(Key));)
    HandleHotKey(Key);
}
