// The save-and-exit popup and the last-modified popup are one screen with different lines in it.
#include <algorithm>

#include "engine/support/hii_strings.h"
#include "forms/actions/setup_actions.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/change_popup_layout.h"
#include "gsetup/save/change_list.h"
#include "gsetup/save/event_log.h"
#include "gsetup/save/last_modified.h"
#include "gsetup/save/save_exit_popup.h"
#include "gsetup/save/save_settings.h"
#include "toolkit/core/loop.h"
#include "toolkit/input/input_manager.h"

namespace {

using Layout = ChangePopupLayout;

ItemScreen gChangePopup;

ITEM_CONTENT ListLines(std::vector<std::u16string> Lines) {
  if (Lines.empty())
    Lines.push_back(GetHiiText(STR_NO_CHANGES));
  return ListContent(std::move(Lines));
}

ITEM_CONTENT OnSaveExitList(const ITEM_NODE&) {
  return ListLines(CollectChangeList());
}

ITEM_CONTENT FillLastModifiedList(const ITEM_NODE&) {
  return ListLines(ReadEventLog());
}

void OnSaveExitOk() {
  ShowMainTree();
  if (!SaveSettings())
    return;
  gResetRequired = true;
  QuitMainLoop();
}

void BuildChangePopup(UINT16 Title, UINT16 Note, ItemSource Lines) {
  gChangePopup.Build<Layout>();
  gChangePopup[Layout::Title].SetText(Title);
  gChangePopup[Layout::Note].SetText(Note);
  gChangePopup[Layout::List].Definition.Data.Source = Lines;
}

void BuildSaveExitPopup() {
  BuildChangePopup(STR_SAVE_AND_RESET, STR_SAVE_AND_RESET_QUESTION, OnSaveExitList);
  gChangePopup[Layout::Ok].Definition.Data.Handler = OnSaveExitOk;
}

void BuildLastModifiedPopup() {
  BuildChangePopup(STR_LAST_MODIFIED, STR_LAST_MODIFIED_NOTE, FillLastModifiedList);
  gChangePopup.Remove(Layout::Ok);
}

}  // namespace

void OpenSaveExitPopup() {
  BuildSaveExitPopup();
  gChangePopup.Show(Layout::Ok);
  GetInputManager().HoldForReading();
}

void OnLastModifiedButton() {
  BuildLastModifiedPopup();
  gChangePopup.Show();
}
