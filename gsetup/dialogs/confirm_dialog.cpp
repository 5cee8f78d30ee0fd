#include "gsetup/dialogs/confirm_dialog.h"

#include <utility>

#include "engine/support/hii_strings.h"
#include "gsetup/bridge/view.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/confirm_dialog_layout.h"
#include "platform/protocols/post_screen.h"
#include "toolkit/application.h"
#include "toolkit/input/input_manager.h"

namespace {

using Layout = ConfirmDialogLayout;

ItemScreen gConfirmDialog;
WeakNode gAskingTree;
SETUP_ACTION gAskedAction;

// Set as a message box ends, and taken at once by the call that ran it.
UINT8 gMessageBoxChoice = kChoiceCancel;

void FillConfirmDialog(ItemScreen& Dialog, std::u16string_view Title, std::u16string_view Text, ItemHandler OnOk,
                       ItemHandler OnCancel) {
  Dialog.Build<Layout>().Definition.Data.On.Cancel = OnCancel;
  Dialog[Layout::Title].SetText(Title);
  Dialog[Layout::Message].SetText(Text);
  Dialog[Layout::Ok].Definition.Data.Handler = OnOk;
  Dialog[Layout::Cancel].Definition.Data.Handler = OnCancel;
}

void CloseConfirmDialog() {
  ShowItemTree(gAskingTree ? &*gAskingTree : GetMainTree());
}

void OnOkButton() {
  CloseConfirmDialog();
  OnConfirmAction(gAskedAction);
}

void OnCancelButton() {
  CloseConfirmDialog();
  OnConfirmCancel(gAskedAction);
}

void OnMessageBoxOk() {
  gMessageBoxChoice = kChoiceOk;
  EndModalTree();
}

}  // namespace

void ShowConfirmDialog(const MESSAGE_RECORD& Message, SETUP_ACTION Action) {
  if (!gConfirmDialog.IsShown())
    gAskingTree = GetShownTree();
  gAskedAction = Action;
  FillConfirmDialog(gConfirmDialog, GetHiiText(Message.Title),
                    GetHiiText(Message.TextHandle ? Message.TextHandle : kOwnHiiHandle, Message.Text), OnOkButton,
                    OnCancelButton);
  gConfirmDialog.Show();
  GetInputManager().HoldForReading();
}

UINT8 RunMessageBox(std::u16string_view Title, std::u16string_view Text, UINT8 Type, UINT8 Focused) {
  ItemScreen Box;  // of its own, since a box may open over the confirmation dialog or over another box
  FillConfirmDialog(Box, Title, Text, OnMessageBoxOk, EndModalTree);
  if (Type == kMessageBoxOk) {
    Box.Remove(Layout::Cancel);
    Box[Layout::Ok].SetProperty({PropertyId::X, Layout::kLoneButtonX});
  } else if (Type == kMessageBoxYesNo) {
    Box[Layout::Ok].SetText(STR_YES);
    Box[Layout::Cancel].SetText(STR_NO);
  }
  RunModalTree(*Box.Root(), Focused == kChoiceCancel && Type != kMessageBoxOk ? &Box[Layout::Cancel] : nullptr);
  Box.Destroy();
  return std::exchange(gMessageBoxChoice, kChoiceCancel);
}

void ShowLineLimitWarning() {
  ShowConfirmDialog({STR_LINE_LIMIT_TITLE, STR_LINE_LIMIT}, SETUP_ACTION::Information);
}
