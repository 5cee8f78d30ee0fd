#include "forms/expression/conditions.h"

#include "engine/engine_state.h"
#include "engine/support/hii_strings.h"
#include "forms/expression/evaluator.h"
#include "forms/expression/question_expression.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/browser_strings.h"
#include "forms/tables/tables.h"
#include "platform/protocols/post_screen.h"
#include "string_ids.h"

namespace {

// A control that has one of these is not subject to its conditions.
enum class ControlAccess { ByConditions, Always, GrayedForUser, HiddenFromUser };

// An expression that fails counts as false.
bool Holds(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Condition) {
  IFR_EXPRESSION_VALUE Result;
  return !EFI_ERROR(EvaluateExpression(Control, Condition, Result)) && Result.Number != 0;
}

// A check inside a question is always made; one directly in a form only while the conditions around it do not hide it.
CONDITION_STATE EvaluateCheck(const SETUP_CONTROL_RECORD& Control) {
  const EFI_IFR_OP_HEADER* Outermost = Control.Condition;
  while (IsConditionOpcode(Control.Code.Parent(Outermost)))
    Outermost = Control.Code.Parent(Outermost);
  const CONDITION_STATE State = EvaluateConditionAt(Control, Outermost, Control.Condition);
  if (State != CONDITION_STATE::Normal || !Holds(Control, Control.Condition))
    return State;
  return Control.Condition->OpCode == IfrOp::InconsistentIf ? CONDITION_STATE::Inconsistent : CONDITION_STATE::NoSubmit;
}

CONDITION_STATE ApplyAccessRule(ControlAccess Access) {
  if (gAccessLevel != ACCESS_LEVEL::User || Access == ControlAccess::Always)
    return CONDITION_STATE::Normal;
  return Access == ControlAccess::GrayedForUser ? CONDITION_STATE::GrayedOut : CONDITION_STATE::Suppressed;
}

bool ReportFailedCheck(UINTN PageIndex, CONTROL_KIND Kind, EFI_STRING_ID Title) {
  for (const SETUP_CONTROL_RECORD* Control : GetPageControls(PageIndex)) {
    if (Control->Kind != Kind || EvaluateControlCondition(*Control) < CONDITION_STATE::Inconsistent)
      continue;
    const auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>();
    if (!PostScreen)
      return false;
    const std::u16string Error = GetHiiText(Control->HiiHandle, IfrAs<EFI_IFR_ID_OPERAND>(Control->Condition)->Id);
    PostScreen->ShowMessageDialog(GetHiiText(Title).c_str(), Error.c_str(), kMessageBoxOk, nullptr);
    return true;
  }
  return false;
}

}  // namespace

CONDITION_STATE EvaluateControlCondition(const SETUP_CONTROL_RECORD& Control) {
  if (Control.Has(kControlValueIsExpression))
    RunValueExpressions(Control);
  const auto Access = static_cast<ControlAccess>((Control.Flags & kControlAccessMask) >> kControlAccessShift);
  if (Access != ControlAccess::ByConditions)
    return ApplyAccessRule(Access);
  if (IsCheckOpcode(Control.Condition))
    return EvaluateCheck(Control);
  return EvaluateConditionAt(Control, Control.Condition, Control.Opcode);
}

CONDITION_STATE EvaluateConditionAt(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Outermost,
                                    const EFI_IFR_OP_HEADER* Opcode) {
  CONDITION_STATE State = CONDITION_STATE::Normal;
  for (const EFI_IFR_OP_HEADER* Scope = Opcode; Outermost && Scope && Scope != Outermost;) {
    Scope = Control.Code.Parent(Scope);
    if (!IsConditionOpcode(Scope) || !Holds(Control, Scope))
      continue;
    if (Scope->OpCode != IfrOp::GrayOutIf)
      return CONDITION_STATE::Suppressed;
    State = CONDITION_STATE::GrayedOut;
  }
  return State;
}

std::vector<UINT8> EvaluateValueExpression(const SETUP_CONTROL_RECORD& Control) {
  for (const EFI_IFR_OP_HEADER* Opcode : IfrScope(Control.Opcode)) {
    if (Opcode->OpCode != IfrOp::Default || NextOpcode(Opcode)->OpCode != IfrOp::Value)
      continue;
    IFR_EXPRESSION_VALUE Result;
    EvaluateExpression(Control, NextOpcode(Opcode), Result);
    if (Result.IsScalar()) {
      const ByteSpan Bytes = BytesOf(Result.Number).first(GetIfrTypeSize(Result.Type));
      return {Bytes.begin(), Bytes.end()};
    }
    return Result.Text ? TextToBytes(*Result.Text) : std::vector<UINT8>();
  }
  return {};
}

bool CheckPageInconsistency(const SETUP_PAGE_RECORD& Page) {
  return ReportFailedCheck(Page.PageId, CONTROL_KIND::InconsistentIf, STR_INCONSISTENCY_ERROR);
}

bool CheckNoSubmit() {
  for (UINTN Page = 0; Page < gPageTable.size(); ++Page) {
    if (ReportFailedCheck(Page, CONTROL_KIND::NoSubmitIf, STR_SUBMIT_ERROR))
      return true;
  }
  return false;
}
