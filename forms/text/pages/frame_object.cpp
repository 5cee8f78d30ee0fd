#include "forms/text/pages/frame_object.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "forms/expression/conditions.h"
#include "forms/tables/tables.h"
#include "forms/text/objects/text_parts.h"
#include "forms/text/pages/controls/control_types.h"
#include "forms/text/pages/input_bindings.h"
#include "string_ids.h"

namespace {

struct MENU_LABEL {
  EFI_STRING_ID Prompt;
  EFI_STRING_ID Help;
};

constexpr MENU_LABEL kRootPageLabels[] = {
    {STR_LOAD_FAIL_SAFE_DEFAULTS, STR_LOAD_FAIL_SAFE_DEFAULTS_HELP},
    {STR_LOAD_OPTIMIZED_DEFAULTS, STR_LOAD_OPTIMIZED_DEFAULTS_HELP},
    {STR_SAVE_AND_EXIT, STR_SAVE_AND_EXIT_HELP},
    {STR_EXIT_WITHOUT_SAVING, STR_EXIT_WITHOUT_SAVING_HELP},
    {STR_SAVE_AND_RESET, STR_SAVE_AND_RESET_HELP},
    {STR_RESET_WITHOUT_SAVING, STR_RESET_WITHOUT_SAVING_HELP},
};

void BlankFrame(const FRAME_RECORD& Frame) {
  BlankTextRect(Frame.Rect, Frame.Foreground | Frame.Background);
  MarkRowsDirty(Frame.Rect.Row, Frame.Rect.LastRow());
}

}  // namespace

FilledFrame::FilledFrame(FRAME_KIND Kind, std::unique_ptr<PageControl> Control)
    : mRecord(GetScreenMetrics().Frame(Kind)), mControl(std::move(Control)) {
  const UINTN Margin = Kind == FRAME_KIND::TabStrip ? kControlMargin : 0;
  mControl->SetPosition(mRecord.Rect.Column + Margin, mRecord.Rect.Row);
  mControl->SetDimensions(mRecord.Rect.Width - Margin, mRecord.Rect.Height);
  if (Kind != FRAME_KIND::TabStrip)
    mControl->SetAttributes(mRecord.Foreground, mRecord.Background);
}

EFI_STATUS FilledFrame::Draw() {
  BlankFrame(mRecord);
  return mControl->Draw();
}

FrameObject::FrameObject(UINTN PageIndex) : mRecord(GetScreenMetrics().Frame(FRAME_KIND::Main)), mPageIndex(PageIndex) {
  FrameLoadPageControls();
}

void FrameObject::FrameLoadPageControls() {
  if (mPageIndex == 0) {
    for (const auto [Prompt, Help] : kRootPageLabels) {
      FrameAddControl({.HiiHandle = kOwnHiiHandle,
                       .Kind = CONTROL_KIND::Label,
                       .Flags = kControlVisible,
                       .Prompt = Prompt,
                       .Help = Help});
    }
    return;
  }
  for (const SETUP_CONTROL_RECORD* Record : GetPageControls(mPageIndex)) {
    if (Record->Opcode != nullptr)
      FrameAddControl(*Record);
  }
}

EFI_STATUS FrameObject::FrameAddControl(const SETUP_CONTROL_RECORD& Record) {
  std::unique_ptr<PageControl> Control = Record.Has(kControlVisible) ? CreatePageControl(Record) : nullptr;
  if (!Control)
    return EFI_UNSUPPORTED;
  Control->SetPosition(mRecord.Rect.Column + kControlMargin, mRecord.Rect.Row);
  Control->SetDimensions(mRecord.Rect.Width - 2 * kControlMargin, 1);
  mControls.push_back(std::move(Control));
  return EFI_SUCCESS;
}

UINTN FrameObject::RowsBefore(UINTN Index) const {
  UINTN Rows = 0;
  for (const auto& Control : std::span(mControls).first(Index))
    Rows += Control->Rect().Height;
  return Rows;
}

void FrameObject::ShowFrom(UINTN First) {
  mFirstVisible = mEndVisible = First;
  for (UINTN Rows = 0; mEndVisible < mControls.size(); ++mEndVisible) {
    Rows += mControls[mEndVisible]->Rect().Height;
    if (Rows > mRecord.Rect.Height)
      break;
  }
}

void FrameObject::ShowUpTo(UINTN End) {
  UINTN First = End;
  for (UINTN Rows = 0; First > 0; --First) {
    Rows += mControls[First - 1]->Rect().Height;
    if (Rows > mRecord.Rect.Height)
      break;
  }
  ShowFrom(First);
}

void FrameObject::LayoutFrameControls() {
  for (const auto& Control : mControls) {
    const UINTN Height =
        Control->IsShown() ? std::clamp<UINTN>(Control->GetControlHeight(), 1, mRecord.Rect.Height) : 0;
    Control->SetDimensions(Control->Rect().Width, Height);
  }
  ShowFrom(mFirstVisible);
  if (mEndVisible == mControls.size())
    ShowUpTo(mEndVisible);

  if (!mFocus || !FrameSetFocus(*mFocus))
    FocusVisible(false);
  else if (*mFocus < mFirstVisible)
    ShowFrom(*mFocus);
  else if (*mFocus >= mEndVisible)
    ShowUpTo(*mFocus + 1);
}

EFI_STATUS FrameObject::Draw() {
  if (HasActiveEdit())
    return FocusedControl()->Draw();
  const TEXT_RECT& Rect = mRecord.Rect;
  BlankFrame(mRecord);
  LayoutFrameControls();
  for (UINTN Index = mFirstVisible, Row = Rect.Row; Index < mEndVisible; ++Index) {
    PageControl& Control = *mControls[Index];
    if (Control.Rect().Height == 0)
      continue;
    Control.SetPosition(Control.Rect().Column, Row);
    Control.Draw();
    Row += Control.Rect().Height;
  }

  const TEXT_RECT Border = {Rect.LastColumn() + 1, Rect.Row, 1, Rect.Height};
  const UINT8 Attribute = mRecord.Foreground | mRecord.Background;
  BlankTextRect(Border, Attribute);
  if (const UINTN Rows = RowsBefore(mControls.size()); Rows > Rect.Height)
    DrawTextScrollBar(Border, {RowsBefore(mFirstVisible), RowsBefore(mEndVisible), Rows}, Attribute);
  return EFI_SUCCESS;
}

void FrameObject::DropFocus() {
  if (mFocus)
    FocusedControl()->SetFocus(false);
  mFocus.reset();
}

bool FrameObject::FrameSetFocus(UINTN Index) {
  if (!mControls[Index]->SetFocus(true))
    return false;
  if (mFocus != Index)
    DropFocus();
  mFocus = Index;
  return true;
}

bool FrameObject::FocusInRange(UINTN Begin, UINTN End, bool FromBottom) {
  for (UINTN Distance = 0; Begin + Distance < End; ++Distance) {
    if (FrameSetFocus(FromBottom ? End - 1 - Distance : Begin + Distance))
      return true;
  }
  return false;
}

void FrameObject::FocusVisible(bool FromBottom) {
  if (!FocusInRange(mFirstVisible, mEndVisible, FromBottom))
    DropFocus();
}

void FrameObject::FocusFirst() {
  mFirstVisible = 0;
  FocusInRange(0, mControls.size(), false);
}

void FrameObject::FocusQuestion(UINT16 QuestionId) {
  for (UINTN Index = 0; Index < mControls.size(); ++Index) {
    if (mControls[Index]->Record().QuestionId == QuestionId && FrameSetFocus(Index))
      return;
  }
}

void FrameObject::FrameMoveFocus(bool Up) {
  if (mFocus && (Up ? FocusInRange(mFirstVisible, *mFocus, true) : FocusInRange(*mFocus + 1, mEndVisible, false)))
    return;

  // One control at a time, so that those which take no focus can be read. Hidden ones never end the visible range.
  if (Up ? RowsBefore(mFirstVisible) == 0 : mEndVisible == mControls.size()) {
    Up ? ShowUpTo(mControls.size()) : ShowFrom(0);
    FocusVisible(Up);
    return;
  }
  UINTN Next = Up ? mFirstVisible - 1 : mEndVisible;
  while (mControls[Next]->Rect().Height == 0)
    --Next;
  Up ? ShowFrom(Next) : ShowUpTo(Next + 1);
  if (!FrameSetFocus(Next) && mFocus && (*mFocus < mFirstVisible || *mFocus >= mEndVisible))
    FocusVisible(!Up);
}

void FrameObject::FramePageUp() {
  ShowUpTo(mFirstVisible);
  FocusVisible(false);
}

void FrameObject::FramePageDown() {
  ShowFrom(mEndVisible);
  if (mEndVisible == mControls.size())
    ShowUpTo(mEndVisible);
  FocusVisible(true);
}

EFI_STATUS FrameObject::HandleTimer(const ACTION& Action) {
  // A refresh would draw over the edit.
  if (HasActiveEdit())
    return EFI_UNSUPPORTED;
  bool Taken = false;
  for (const auto& Control : mControls)
    Taken |= !EFI_ERROR(Control->HandleAction(Action));
  return Taken ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

bool FrameObject::IsPageInconsistent() const {
  const SETUP_PAGE_RECORD* Page = GetPageRecord(mPageIndex);
  return Page != nullptr && CheckPageInconsistency(*Page);
}

EFI_STATUS FrameObject::HandleAction(const ACTION& Action) {
  if (Action.IsTimer())
    return HandleTimer(Action);
  if (mFocus && FocusedControl()->HandleAction(Action) != EFI_UNSUPPORTED)
    return EFI_SUCCESS;
  if (!Action.IsKey())
    return EFI_UNSUPPORTED;

  // An inconsistent value holds the user where it can be put right.
  const KeyAction Code = Action.Code();
  if ((Code != KeyAction::None || IsSetupHotKey(Action.Key)) && IsPageInconsistent())
    return EFI_SUCCESS;
  if (!HasActiveEdit())
    LayoutFrameControls();
  switch (Code) {
    case KeyAction::Up:
    case KeyAction::Down: FrameMoveFocus(Code == KeyAction::Up); break;
    case KeyAction::PageUp: FramePageUp(); break;
    case KeyAction::PageDown: FramePageDown(); break;
    case KeyAction::Home:
    case KeyAction::End:
      ShowUpTo(Code == KeyAction::Home ? 0 : mControls.size());
      FocusVisible(Code == KeyAction::End);
      break;
    default: return EFI_UNSUPPORTED;
  }
  return EFI_SUCCESS;
}
