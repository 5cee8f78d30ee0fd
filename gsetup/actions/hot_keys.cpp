#include "gsetup/actions/hot_keys.h"

#include "engine/input/keys.h"
#include "forms/hot_key_table.h"
#include "gsetup/actions/actions.h"
#include "gsetup/advanced/advanced_frame.h"
#include "gsetup/bridge/view.h"
#include "gsetup/dialogs/confirm_dialog.h"
#include "gsetup/easy/easy_page.h"
#include "gsetup/easy/edited_boot_order.h"
#include "gsetup/fans/fan_page.h"
#include "gsetup/favourites/favourites.h"
#include "gsetup/popups/boot_menu_popup.h"
#include "gsetup/popups/screen_capture.h"
#include "gsetup/save/save_exit_popup.h"
#include "string_ids.h"

namespace {

bool IsEitherModeShown() {
  return gAdvancedFrame.IsShown() || gEasyPage.IsShown();
}

void OnFavoritesKey() {
  if (gAdvancedFrame.IsShown())
    OnFavoritesButton();
}

void OnModeToggleKey() {
  if (gAdvancedFrame.IsShown())
    EnterEasyMode();
  else if (gEasyPage.IsShown())
    LeaveEasyMode();
}

void OnBootMenuKey() {
  if (gEasyPage.IsShown())
    OpenBootMenuPopup();
}

void OnFanPageKey() {
  if (IsEitherModeShown())
    OpenFanPage();
}

void OnPreviousValuesKey() {
  if (gAdvancedFrame.IsShown())
    AskLoadPreviousValues();
}

void OnEscapeKey() {
  if (gAdvancedFrame.IsShown())
    AskLeaveSetupPages();
  else
    ShowMainTree();
}

constexpr HOT_KEY_ENTRY kHotKeys[] = {
    {.Key = {SCAN_F3}, .Handler = OnFavoritesKey},
    {.Key = {SCAN_F7}, .Handler = OnModeToggleKey},
    {.Key = {SCAN_F8}, .Handler = OnBootMenuKey},
    {.Key = {SCAN_F12}, .Handler = OnScreenCaptureKey},
    {.Key = {SCAN_F6}, .Handler = OnFanPageKey},
    {.Key = {SCAN_F10}, .Handler = OnSaveExitKey},
    {.Key = {SCAN_F2}, .Handler = OnPreviousValuesKey, .KeepsPage = true},
    {.Key = {SCAN_F5}, .Handler = OnOptimizedDefaultsKey, .KeepsPage = true},
    {.Key = {SCAN_F1}, .Handler = OnHelpKey, .KeepsPage = true},
    {.Key = {SCAN_ESC}, .Handler = OnEscapeKey},
    {.Key = {SCAN_F11}, .Handler = [] {}},
};

}  // namespace

constinit const std::span<const HOT_KEY_ENTRY> gHotKeyTable = kHotKeys;

void DispatchHotKey(const KEY_RECORD& Key) {
  for (const HOT_KEY_ENTRY& Entry : gHotKeyTable) {
    if (IsKey(Key, Entry.Key, Entry.ShiftState))
      Entry.Handler();
  }
}

void OnHelpKey() {
  if (gAdvancedFrame.IsShown())
    ShowConfirmDialog({STR_HOT_KEY_HELP_TITLE, STR_HOT_KEY_HELP}, SETUP_ACTION::Information);
}

void OnSaveExitKey() {
  // An order dragged in the front page's popup stays that popup's to write.
  if (gEasyPage.IsMain())
    StoreEditedBootOrder();
  if (gEasyPage.IsShown())
    StoreEasyTuningMode();  // so that the list of changes has it
  if (IsEitherModeShown())
    OpenSaveExitPopup();
}

void OnOptimizedDefaultsKey() {
  if (IsEitherModeShown())
    AskLoadOptimizedDefaults();
}
