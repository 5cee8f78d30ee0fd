#include "engine/post/post_screen_protocol.h"

#include <algorithm>
#include <bit>

#include "engine/boot/boot_flow.h"
#include "engine/dialogs/post_dialogs.h"
#include "engine/engine_state.h"
#include "engine/post/bgrt.h"
#include "engine/post/post_images.h"
#include "engine/post/post_screen.h"
#include "engine/post/post_screen_override.h"
#include "engine/post/progress_bar.h"
#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "engine/text_screen/post_text.h"

POST_SCREEN_PROTOCOL gPostScreenProtocol = {
    .RunPostAndBootFlow = RunPostAndBootFlow,
    .ShowPostText = ShowPostText,
    .ShowPostTextEx = ShowPostTextEx,
    .DrawTextOnLogoScreen = DrawTextOnLogoScreen,
    .ShowMessageDialog = ShowMessageDialog,
    .LeaveLogoForTextScreen = LeaveLogoForTextScreen,
    .SetPostTextCursor = SetPostTextCursor,
    .GetPostTextCursor = GetPostTextCursor,
    .OpenPostProgressBar = OpenPostProgressBar,
    .StepPostProgressBar = StepPostProgressBar,
    .GetPostPhase = GetPostPhase,
    .ShowInfoDialog = ShowInfoDialog,
    .SetPostTextColour = SetPostTextColour,
    .ShowMenuDialog = ShowMenuDialog,
    .ShowMessageDialogEx = ShowMessageDialogEx,
    .ShowProgressDialog = ShowProgressDialog,
    .GetPostTextColour = GetPostTextColour,
    .ShowMultiFieldEntryDialog = ShowMultiFieldEntryDialog,
    .MarkBootLogoGone = MarkBootLogoGone,
};

BOOT_LOGO_NOTIFICATION_PROTOCOL gBootLogoNotification = {MarkBootLogoGone};

namespace {

using Override = POST_SCREEN_OVERRIDE_PROTOCOL;

EFI_STATUS WriteToPostScreen(const CHAR16* Text, POST_TEXT_MODE Mode) {
  if (!gPostTextAllowed)
    return EFI_UNSUPPORTED;
  if (gST->ConOut == nullptr)
    return EFI_NOT_READY;
  WritePostMessage(TextView(Text), Mode);
  return EFI_SUCCESS;
}

// Runs the override's dialog when there is an override, and else the engine's own.
template <typename Dialog, typename... Types>
EFI_STATUS ShowDialog(Dialog* Override::*Overridden, Dialog* Own, Types... Arguments) {
  if (gST->ConOut == nullptr)
    return EFI_NOT_READY;
  const Override* Platform = LocatePostScreenOverride();
  return (Platform != nullptr ? Platform->*Overridden : Own)(Arguments...);
}

// The text post screen has a logo, which the text buffer knows nothing of.
EFI_STATUS ShowMessageBoxOverPostScreen(const CHAR16* Title, const CHAR16* Text, UINT8 Type, UINT8* Choice) {
  const BLT_IMAGE Screen = gPostPhase == POST_PHASE::TextPostScreen ? ReadWholeScreen() : BLT_IMAGE();
  const EFI_STATUS Status = ShowMessageBox(Title, Text, Type, Choice);
  if (gPostPhase == POST_PHASE::TextPostScreen)
    WriteWholeScreen(Screen);
  return Status;
}

}  // namespace

EFI_STATUS ShowPostText(const CHAR16* Text) {
  return WriteToPostScreen(Text, POST_TEXT_MODE::AsLine);
}

EFI_STATUS ShowPostTextEx(const CHAR16* Text, UINT64 Mode) {
  return Mode == kPostTextAtCursor ? WriteToPostScreen(Text, POST_TEXT_MODE::AtCursor) : EFI_UNSUPPORTED;
}

EFI_STATUS DrawTextOnLogoScreen(const CHAR16* Text, INT64 X, INT64 Y, IMAGE_PLACEMENT Placement, UINT32 Foreground,
                                UINT32 Background) {
  if (gST->ConOut == nullptr)
    return EFI_NOT_READY;
  FindConsoleGraphicsOutput();
  if (EFI_ERROR(LocateHiiProtocols()) || gGraphicsOutput == nullptr || !gQuietBoot)
    return EFI_UNSUPPORTED;
  if (TextView(Text).empty())
    return EFI_SUCCESS;

  BLT_IMAGE Line;
  const EFI_STATUS Status =
      RenderStringToBitmap(Text, std::bit_cast<BLT_PIXEL>(Foreground), std::bit_cast<BLT_PIXEL>(Background), Line);
  if (!EFI_ERROR(Status))
    BlitImagePlaced(Line, Placement, X, Y);
  return Status;
}

EFI_STATUS LeaveLogoForTextScreen() {
  if (!gPostTextAllowed || !gQuietBoot)
    return EFI_UNSUPPORTED;
  FindConsoleGraphicsOutput();
  if (gGraphicsOutput == nullptr)
    return EFI_UNSUPPORTED;
  gQuietBoot = false;
  SwitchToTextPostScreen();
  return EFI_SUCCESS;
}

EFI_STATUS SetPostTextCursor(UINT64 Column, UINT64 Row) {
  if (Column >= gTextColumns || Row >= gTextRows)
    return EFI_UNSUPPORTED;
  gPostTextColumn = Column;
  gPostTextRow = Row;
  return EFI_SUCCESS;
}

EFI_STATUS GetPostTextCursor(UINT64* Column, UINT64* Row) {
  if (Column == nullptr || Row == nullptr)
    return EFI_INVALID_PARAMETER;
  *Column = std::min(gPostTextColumn, gTextColumns - 1);
  *Row = std::min(gPostTextRow, gTextRows - 1);
  return EFI_SUCCESS;
}

EFI_STATUS SetPostTextColour(UINT8 Attribute) {
  gPostTextAttribute = Attribute;
  return EFI_SUCCESS;
}

EFI_STATUS GetPostTextColour(UINT8* Attribute) {
  if (Attribute == nullptr)
    return EFI_INVALID_PARAMETER;
  *Attribute = gPostTextAttribute;
  return EFI_SUCCESS;
}

EFI_STATUS MarkBootLogoGone() {
  ClearBgrtDisplayedFlag();
  return EFI_SUCCESS;
}

EFI_STATUS OpenPostProgressBar(UINT64 X, UINT64 Y, UINT64 Width, UINT64 Height, UINT64 Steps) {
  if (const Override* Platform = LocatePostScreenOverride())
    return Platform->OpenPostProgressBar(X, Y, Width, Height, Steps);
  if (Steps == 0)
    return EFI_INVALID_PARAMETER;
  const UINTN Step = Width / Steps;
  gPostBar = {.Rect = {X, Y, Steps * Step, Height}, .Step = Step, .Open = true};
  return EFI_SUCCESS;
}

EFI_STATUS StepPostProgressBar() {
  if (const Override* Platform = LocatePostScreenOverride())
    return Platform->StepPostProgressBar();
  if (!gPostBar.Open)
    return EFI_UNSUPPORTED;
  DrawProgressBarStep();
  return EFI_SUCCESS;
}

UINT64 GetPostPhase(UINT64 First, UINT64 Second, UINT64 Third, UINT64 Fourth) {
  if (gPostScreenFlags.OverrideOwnsPostPhase && gPostScreenOverride != nullptr)
    return gPostScreenOverride->GetPostPhase(First, Second, Third, Fourth);
  return static_cast<UINT64>(gPostPhase);
}

EFI_STATUS ShowMessageDialog(const CHAR16* Title, const CHAR16* Text, UINT8 Type, UINT8* Choice) {
  return ShowDialog(&Override::ShowMessageDialog, ShowMessageBoxOverPostScreen, Title, Text, Type, Choice);
}

EFI_STATUS ShowInfoDialog(const CHAR16* Title, const CHAR16* Text, UINT64 Seconds, EFI_EVENT* Timer) {
  return ShowDialog(&Override::ShowInfoDialog, ShowInfoBox, Title, Text, Seconds, Timer);
}

EFI_STATUS ShowMenuDialog(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, EFI_STRING_ID Legend, POST_MENU_ITEM* Items,
                          UINT16 ItemCount, UINT16* Selection) {
  if (gPostPhase < POST_PHASE::Waiting)
    return EFI_NOT_READY;
  return ShowDialog(&Override::ShowMenuDialog, ShowPostMenu, Strings, Title, Legend, Items, ItemCount, Selection);
}

EFI_STATUS ShowMessageDialogEx(const CHAR16* Title, const CHAR16* Text, const CHAR16* Legend, UINT32 Flags, UINT8 Type,
                               const EFI_STRING_ID* Labels, UINT16 LabelCount, const KEY_RECORD* ExitKeys,
                               UINT16 ExitKeyCount, UINT8* Choice, KEY_RECORD* Key) {
  return ShowDialog(&Override::ShowMessageDialogEx, ShowMsgBoxEx, Title, Text, Legend, Flags, Type, Labels, LabelCount,
                    ExitKeys, ExitKeyCount, Choice, Key);
}

EFI_STATUS ShowProgressDialog(PROGRESS_OPERATION Operation, const CHAR16* Title, const CHAR16* Text,
                              const CHAR16* Legend, UINT64 Percent, void** Box, KEY_RECORD* Key) {
  return ShowDialog(&Override::ShowProgressDialog, ShowProgressBox, Operation, Title, Text, Legend, Percent, Box, Key);
}

EFI_STATUS ShowMultiFieldEntryDialog(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, MULTI_FIELD_ITEM* Items,
                                     UINT16 ItemCount, FIELD_FILTER_CALLBACK Filter) {
  return ShowDialog(&Override::ShowMultiFieldEntryDialog, ShowMultiFieldTextBox, Strings, Title, Items, ItemCount,
                    Filter);
}
