#include "forms/text/pages/controls/page_control.h"

#include <algorithm>

#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_output.h"
#include "forms/browser/callbacks.h"
#include "forms/expression/conditions.h"
#include "forms/storage/question_value.h"
#include "forms/text/message_box.h"
#include "forms/text/pages/screen_metrics.h"
#include "platform/protocols/post_screen.h"
#include "string_ids.h"

namespace {

bool IsShownState(CONDITION_STATE State) {
  return State == CONDITION_STATE::Normal || State == CONDITION_STATE::GrayedOut;
}

}  // namespace

PageControl::PageControl(const SETUP_CONTROL_RECORD& Record) : mRecord(Record), mTicksToRefresh(Record.RefreshTicks()) {
  if (const auto* Statement = IfrAs<EFI_IFR_STATEMENT>(Record.Opcode)) {
    mRecord.Prompt = Statement->Prompt;
    mRecord.Help = Statement->Help;
  }
  SetAttributes(mColours.UnselectedForeground, mColours.UnselectedBackground);
}

std::u16string PageControl::Prompt() const {
  return GetConsoleText(mRecord.HiiHandle, mRecord.Prompt);
}

std::u16string PageControl::HelpText() const {
  return GetConsoleText(mRecord.HiiHandle, mRecord.Help);
}

bool PageControl::IsShown() const {
  return IsShownState(EvaluateControlCondition(mRecord));
}

UINTN PageControl::GetControlHeight() {
  return WrapText(Prompt(), mRect.Width).size();
}

EFI_STATUS PageControl::Draw() {
  const CONDITION_STATE State = EvaluateControlCondition(mRecord);
  if (!IsShownState(State))
    return EFI_UNSUPPORTED;
  mGrayed = State == CONDITION_STATE::GrayedOut;
  Paint();
  MarkRowsDirty(mRect.Row, mRect.LastRow());
  return EFI_SUCCESS;
}

void PageControl::Paint() {
  WriteColumn(0, mRect.Width, Prompt(), ValueColours());
}

UINT8 PageControl::ValueColours() const {
  return mFocused ? Colours(mColours.SelectedForeground, mColours.SelectedBackground)
                  : Colours(mForeground, mBackground);
}

void PageControl::WriteColumn(UINTN Offset, UINTN Width, std::u16string_view Text, UINT8 Attribute) const {
  if (mRect.Height > 1)
    WriteTextLines(mRect.Column + Offset, mRect.Row, Width, mRect.Height, Text, Attribute);
  else
    WriteTextLines(mRect.Column + Offset, mRect.Row, Width, 1, ShortenText(Text, Width), Attribute);
}

bool PageControl::SetFocus(bool Gain) {
  if (Gain && (!TakesFocus() || EvaluateControlCondition(mRecord) != CONDITION_STATE::Normal))
    return false;
  if (std::exchange(mFocused, Gain) != Gain) {
    CancelEdit();
    OnFocusChanged();
  }
  return true;
}

EFI_STATUS PageControl::HandleAction(const ACTION& Action) {
  if (!Action.IsTimer())
    return mRecord.Has(kControlReadOnly) ? EFI_UNSUPPORTED : HandleInput(Action);
  if (mEditing || mTicksToRefresh == 0 || --mTicksToRefresh != 0)
    return EFI_UNSUPPORTED;
  mTicksToRefresh = mRecord.RefreshTicks();
  return Refresh();
}

EFI_STATUS PageControl::HandleInput(const ACTION& Action) {
  return CodeOf(Action) == KeyAction::Enter ? Activate() : EFI_UNSUPPORTED;
}

EFI_STATUS PageControl::Refresh() {
  LoadQuestionValue(mRecord);
  return EFI_SUCCESS;
}

KeyAction PageControl::CodeOf(const ACTION& Action) const {
  return Action.IsClick() && !IsHit(Action.Click) ? KeyAction::None : Action.Code();
}

void PageControl::RunCallback(const CONTROL_CALLBACK_DATA& Data) const {
  if (mCallback != nullptr)
    mCallback(mRecord, Data);
}

EFI_STATUS PageControl::ReportChange(const CONTROL_CALLBACK_DATA& Data) {
  SaveCallbackOldValue(&mRecord);
  RunCallback(Data);
  return mRecord.IsInteractive() ? RunQuestionCallback(mRecord, EngineAction::Changing) : EFI_SUCCESS;
}

EFI_STATUS PageControl::ReportNumber(UINT64 Value) {
  return ReportChange({.Value = BytesOf(Value).first(std::min(GetQuestionWidth(mRecord), sizeof(Value)))});
}

UINTN TwoColumnControl::ValueOffset() const {
  return GetScreenMetrics().ValueColumn;
}

UINTN TwoColumnControl::PromptWidth() const {
  return Less(ValueOffset(), mRect.Column);
}

UINTN TwoColumnControl::GetControlHeight() {
  return std::max(WrapText(Prompt(), PromptWidth()).size(), WrapText(ValueText(), ValueWidth()).size());
}

UINT8 TwoColumnControl::PromptColours() const {
  return Colours(mFocused ? mColours.LabelForeground : mColours.UnselectedLabelForeground, mBackground);
}

void TwoColumnControl::PaintPrompt(UINT8 Attribute) const {
  WriteColumn(0, PromptWidth(), Prompt(), Attribute);
}

void TwoColumnControl::Paint() {
  PaintPrompt(PromptColours());
  WriteColumn(ValueOffset(), ValueWidth(), ValueText(), ValueColours());
}

void ShowRangeError() {
  ShowMessageBoxModal({STR_ERROR, STR_INVALID_INPUT_RANGE}, kMessageBoxOk);
}
