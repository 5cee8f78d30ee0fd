#include "forms/text/pages/controls/button_controls.h"

#include "engine/text_screen/text_output.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/callbacks.h"
#include "forms/storage/config_routing.h"
#include "forms/storage/question_defaults.h"
#include "forms/storage/special_controls.h"
#include "forms/text/pages/controls/special_control_screen.h"
#include "forms/text/pages/screen_metrics.h"

namespace {

// The compare value that marks an action whose driver keeps its prompt up to date.
constexpr UINT16 kRefreshedPromptMark = 11;

EFI_STATUS TellDriver(const SETUP_CONTROL_RECORD& Control) {
  SaveCallbackOldValue(nullptr);
  return Control.IsInteractive() ? RunQuestionCallback(Control, EngineAction::Changing) : EFI_SUCCESS;
}

}  // namespace

void SubmenuControl::Paint() {
  WriteTextAt(Less(mRect.Column, kControlMargin), mRect.Row, u"► ", ValueColours());
  PageControl::Paint();
}

EFI_STATUS SubmenuControl::Activate() {
  if (const EFI_STATUS Status = TellDriver(mRecord); Status != EFI_SUCCESS && Status != EFI_UNSUPPORTED)
    return EFI_SUCCESS;
  if (!RunTextModeSpecialControl(mRecord))
    RunCallback({.Page = mRecord.TargetPage});
  return EFI_SUCCESS;
}

EFI_STATUS ActionControl::Activate() {
  if (mRecord.Has(kControlResetRequired))
    gResetRequired = true;
  RouteActionConfig(mRecord);
  TellDriver(mRecord);
  return EFI_SUCCESS;
}

EFI_STATUS ActionControl::Refresh() {
  const bool AsksDriver = mRecord.IsInteractive() && GetConditionCompareValue(mRecord) == kRefreshedPromptMark;
  return AsksDriver ? RunStringQuestionCallback(mRecord) : EFI_SUCCESS;
}

EFI_STATUS ResetButtonControl::Activate() {
  const auto* Button = IfrAs<EFI_IFR_RESET_BUTTON>(mRecord.Opcode);
  return Button != nullptr ? WriteOptionValues(mRecord, Button->DefaultId) : EFI_UNSUPPORTED;
}
