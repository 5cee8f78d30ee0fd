// The dialog that asks for the current password, the new one and its confirmation.
#pragma once

#include "gsetup/layouts/theme.h"

// One fill function serves all three edit boxes of the dialog and gets the node as its argument,
// by which it can tell which field is meant. The tables below tie it to those boxes and send both
// the Cancel button and Root's cancel event to OnPasswordCancel, while OnPasswordOk is reached
// from the Ok button.
ITEM_CONTENT FillPasswordField(const ITEM_NODE& Field);
void OnPasswordOk();
void OnPasswordCancel();

struct PasswordDialogLayout : ScreenLayout {
  enum : NodeId {
    Root = 1,
    Backdrop,
    Band,
    Title,
    // Its row has no text, so the code that opens the dialog has to supply the question.
    Question,
    CurrentLabel,
    Current,
    NewLabel,
    New,
    ConfirmationLabel,
    Confirmation,
    Ok,
    Cancel,
  };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot, .On = {.Cancel = OnPasswordCancel}},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_ENTER_PASSWORD},
      {.Id = Question, .Parent = Root, .Kind = StaticText},
      {.Id = CurrentLabel, .Parent = Root, .Kind = StaticText, .Text = STR_ENTER_CURRENT_PASSWORD},
      {.Id = Current, .Parent = Root, .Kind = EditBox, .Source = FillPasswordField},
      {.Id = NewLabel, .Parent = Root, .Kind = StaticText, .Text = STR_CREATE_NEW_PASSWORD},
      {.Id = New, .Parent = Root, .Kind = EditBox, .Source = FillPasswordField},
      {.Id = ConfirmationLabel, .Parent = Root, .Kind = StaticText, .Text = STR_CONFIRM_NEW_PASSWORD},
      {.Id = Confirmation, .Parent = Root, .Kind = EditBox, .Source = FillPasswordField},
      {.Id = Ok, .Parent = Root, .Kind = Button, .Text = STR_OK, .Handler = OnPasswordOk},
      {.Id = Cancel, .Parent = Root, .Kind = Button, .Text = STR_CANCEL, .Handler = OnPasswordCancel},
  };

  // The fields follow each other at steps of 50, and a label sits 6 lower than its box, 346
  // against 340, to bring its text towards the middle of the 30 high box.
  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 229, 1024, 350}, kDialogBand},
      {Title, {225, 244, 565}, kTitle},
      {Question, {225, 276, 565}, kSoftBody},
      {CurrentLabel, {225, 346, 275}, kBody},
      {Current, {510, 340, 280, 30}, kEditBox},
      {NewLabel, {225, 396, 275}, kBody},
      {New, {510, 390, 280, 30}, kEditBox},
      {ConfirmationLabel, {225, 446, 275}, kBody},
      {Confirmation, {510, 440, 280, 30}, kEditBox},
      {Ok, {520, 526}, kButton},
      {Cancel, {660, 526}, kButton},
  };
};
