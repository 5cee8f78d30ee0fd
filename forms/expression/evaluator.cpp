#include "forms/expression/evaluator.h"

#include "forms/expression/string_operators.h"
#include "forms/ifr/opcodes.h"
#include "forms/storage/browser_strings.h"
#include "forms/storage/form_set_driver.h"
#include "forms/storage/question_value.h"
#include "forms/tables/table_storage.h"
#include "forms/tables/tables.h"
#include "platform/byte_reader.h"

namespace {

using VALUE = IFR_EXPRESSION_VALUE;

constexpr UINT16 kUefiVersion = 0x0231;
constexpr UINT64 kMaxId = 0xFFFF;

// Rules may refer to rules, themselves included; these bound the stack and the time that they take.
constexpr UINTN kMaxRuleDepth = 16;
constexpr UINTN kMaxSteps = 10'000;

UINT64 GetQuestionNumberById(UINT16 QuestionId, UINTN PageIndex) {
  const SETUP_CONTROL_RECORD* Question = FindQuestion(PageIndex, QuestionId);
  return Question ? GetQuestionNumber(*Question).value_or(0) : 0;
}

// The top page of the one form set whose driver has that device path; `Fallback` when there is none, nothing when
// there are several.
std::optional<UINTN> FindTopPageOfDevice(const std::u16string& PathText, UINTN Fallback) {
  const SETUP_PAGE_RECORD* Found = nullptr;
  for (const SETUP_PAGE_RECORD* Page : gPageTable) {
    const bool IsCandidate = Page->IsPresent() && (Page->ParentPage == 0 || Page->Has(kPageDynamic)) &&
                             !(Found && Found->HiiHandle == Page->HiiHandle);
    if (!IsCandidate || PathText.empty() || GetDriverPathText(Page->HiiHandle) != PathText)
      continue;
    if (Found)
      return std::nullopt;
    Found = Page;
  }
  return Found ? Found->PageId : Fallback;
}

class Evaluation {
 public:
  Evaluation(const SETUP_CONTROL_RECORD& Control, UINTN& StepsLeft, UINTN RuleDepth)
      : mControl(Control), mStepsLeft(StepsLeft), mRuleDepth(RuleDepth) {}

  EFI_STATUS Run(const EFI_IFR_OP_HEADER* Opening, VALUE& Result) {
    mIsCheck = IsCheckOpcode(Opening);
    // The first opcode that is not evaluated ends the expression; the END of the opening scope does at the latest.
    for (const EFI_IFR_OP_HEADER* Opcode = NextOpcode(Opening);; Opcode = NextOpcode(Opcode)) {
      if (mStepsLeft == 0)
        return EFI_ABORTED;
      --mStepsLeft;
      const std::optional<EFI_STATUS> Status = Execute(Opcode);
      if (!Status)
        break;
      if (mStack.RanDry() || EFI_ERROR(*Status))
        return mStack.RanDry() ? EFI_ACCESS_DENIED : *Status;
    }
    VALUE Top = mStack.Pop();
    if (mStack.RanDry() || !mStack.IsEmpty())
      return mStack.RanDry() ? EFI_ACCESS_DENIED : EFI_INVALID_PARAMETER;
    Result = std::move(Top);
    return EFI_SUCCESS;
  }

 private:
  // Nothing for an opcode that is not part of an expression.
  std::optional<EFI_STATUS> Execute(const EFI_IFR_OP_HEADER* Opcode) {
    const IfrOp OpCode = Opcode->OpCode;
    if (IsIntegerLiteral(OpCode))
      return Push(ReadIntegerLiteral(Opcode));
    if (IsComparisonOperator(OpCode))
      return Push(ApplyComparison(OpCode, mStack));
    if (IsArithmeticOperator(OpCode))
      return Push(ApplyArithmetic(OpCode, mStack));

    switch (OpCode) {
      case IfrOp::True: return Push(VALUE::Boolean(true));
      case IfrOp::False: return Push(VALUE::Boolean(false));
      case IfrOp::Zero: return Push(VALUE{IfrType::Uint8, 0});
      case IfrOp::One: return Push(VALUE{IfrType::Uint8, 1});
      case IfrOp::Ones: return Push(VALUE::Unsigned(~UINT64{0}));
      case IfrOp::Version: return Push(VALUE{IfrType::Uint16, kUefiVersion});
      case IfrOp::Undefined: return Push(VALUE{});
      case IfrOp::And:
      case IfrOp::Or: return Push(Combine(OpCode));
      case IfrOp::Not:
      case IfrOp::BitwiseNot: return Push(Invert(OpCode));
      case IfrOp::Conditional: return Push(Choose());
      case IfrOp::Dup: return Duplicate();
      case IfrOp::EqIdVal:
      case IfrOp::EqIdId:
      case IfrOp::EqIdValList: return Push(VALUE::Boolean(QuestionEquals(Opcode)));
      case IfrOp::QuestionRef1: return PushQuestion(IfrAs<EFI_IFR_ID_OPERAND>(Opcode)->Id, mControl.PageIndex);
      case IfrOp::QuestionRef2: return PushQuestion(PopId(), mControl.PageIndex);
      case IfrOp::QuestionRef3: return PushQuestion(PopId(), FindReferencedPage(Opcode));
      case IfrOp::This: return PushThis();
      case IfrOp::RuleRef: return PushRule(IfrAs<EFI_IFR_BYTE_OPERAND>(Opcode)->Operand);
      case IfrOp::StringRef1: return Push(VALUE::String(ReadText(IfrAs<EFI_IFR_ID_OPERAND>(Opcode)->Id)));
      case IfrOp::StringRef2: return PushStringOfId();
      default: return ApplyStringOperator(Opcode, mStack);
    }
  }

  // No value means that the operands had the wrong types.
  EFI_STATUS Push(std::optional<VALUE> Value) {
    if (!Value)
      return EFI_INVALID_PARAMETER;
    mStack.Push(std::move(*Value));
    return EFI_SUCCESS;
  }

  std::optional<UINT16> PopId() {
    const VALUE Id = mStack.Pop();
    return Id.IsInteger() && Id.Number <= kMaxId ? std::optional(static_cast<UINT16>(Id.Number)) : std::nullopt;
  }

  std::optional<std::u16string> ReadText(EFI_STRING_ID Id) const { return ReadHiiText(mControl.HiiHandle, Id); }

  std::optional<VALUE> Combine(IfrOp OpCode) {
    const VALUE Right = mStack.Pop();
    const VALUE Left = mStack.Pop();
    if (!Left.IsBoolean() || !Right.IsBoolean())
      return std::nullopt;
    return VALUE::Boolean(OpCode == IfrOp::And ? Left.Number && Right.Number : Left.Number || Right.Number);
  }

  std::optional<VALUE> Invert(IfrOp OpCode) {
    const VALUE Operand = mStack.Pop();
    if (OpCode == IfrOp::Not)
      return Operand.IsBoolean() ? std::optional(VALUE::Boolean(Operand.Number == 0)) : std::nullopt;
    return Operand.IsScalar() ? std::optional(VALUE::Unsigned(~Operand.Number)) : std::nullopt;
  }

  std::optional<VALUE> Choose() {
    const VALUE IfTrue = mStack.Pop();
    const VALUE IfFalse = mStack.Pop();
    const VALUE Condition = mStack.Pop();
    if (!Condition.IsBoolean())
      return std::nullopt;
    return Condition.Number != 0 ? IfTrue : IfFalse;
  }

  EFI_STATUS Duplicate() {
    const VALUE Top = mStack.Pop();
    mStack.Push(Top);
    return Push(Top);
  }

  bool QuestionEquals(const EFI_IFR_OP_HEADER* Opcode) const {
    const auto* Comparison = IfrAs<EFI_IFR_EQ_ID_VAL>(Opcode);
    const UINT64 Number = GetQuestionNumberById(Comparison->QuestionId, mControl.PageIndex);
    if (Opcode->OpCode == IfrOp::EqIdVal)
      return Number == Comparison->Value;
    if (Opcode->OpCode == IfrOp::EqIdId)
      return Number == GetQuestionNumberById(Comparison->Value, mControl.PageIndex);
    ByteReader List(IfrTail<EFI_IFR_EQ_ID_VAL>(Opcode));
    for (UINTN Index = 0; Index < Comparison->Value && List.Remaining() >= sizeof(UINT16); ++Index) {
      if (List.U16() == Number)
        return true;
    }
    return false;
  }

  // Nothing when the opcode names a device that cannot be told.
  std::optional<UINTN> FindReferencedPage(const EFI_IFR_OP_HEADER* Opcode) const {
    if (const auto* Reference = IfrAs<EFI_IFR_QUESTION_REF3>(Opcode); Reference && Reference->Guid != EFI_GUID{}) {
      if (const SETUP_PAGE_RECORD* Page = FindPageByFormSetGuid(Reference->Guid))
        return Page->PageId;
    }
    const auto* DevicePath = IfrAs<EFI_IFR_ID_OPERAND>(Opcode);
    if (!DevicePath || DevicePath->Id == 0)
      return mControl.PageIndex;
    const auto PathText = ReadText(DevicePath->Id);
    return PathText ? FindTopPageOfDevice(*PathText, mControl.PageIndex) : std::nullopt;
  }

  EFI_STATUS PushQuestion(std::optional<UINT16> QuestionId, std::optional<UINTN> PageIndex) {
    if (!QuestionId)
      return EFI_NOT_FOUND;
    return Push(PageIndex ? GetQuestionValueById(*QuestionId, *PageIndex) : VALUE{});
  }

  EFI_STATUS PushThis() {
    VALUE Value = GetQuestionValueById(mControl.QuestionId, mControl.PageIndex);
    // A text that was never entered is not checked.
    return mIsCheck && Value.Text == u"" ? EFI_NOT_STARTED : Push(std::move(Value));
  }

  EFI_STATUS PushRule(UINT8 RuleId) {
    const SETUP_CONTROL_RECORD* Rule = FindRule(mControl.PageIndex, RuleId);
    if (!Rule || !Rule->Opcode || !Rule->Opcode->HasScope())
      return EFI_NOT_FOUND;
    if (mRuleDepth == kMaxRuleDepth)
      return EFI_ABORTED;
    VALUE Value;
    const EFI_STATUS Status = Evaluation(mControl, mStepsLeft, mRuleDepth + 1).Run(Rule->Opcode, Value);
    return EFI_ERROR(Status) ? Status : Push(std::move(Value));
  }

  EFI_STATUS PushStringOfId() {
    const std::optional<UINT16> Id = PopId();
    return Id ? Push(VALUE::String(ReadText(*Id).value_or(u""))) : EFI_NOT_FOUND;
  }

  const SETUP_CONTROL_RECORD& mControl;
  UINTN& mStepsLeft;
  const UINTN mRuleDepth;
  bool mIsCheck = false;
  OperandStack mStack;
};

}  // namespace

EFI_STATUS EvaluateExpression(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Opening,
                              IFR_EXPRESSION_VALUE& Result) {
  Result = {};
  const bool Opens = IsConditionOpcode(Opening) || IsCheckOpcode(Opening) ||
                     (Opening && Opening->OpCode == IfrOp::Value && Opening->HasScope());
  UINTN StepsLeft = kMaxSteps;
  return Opens ? Evaluation(Control, StepsLeft, 0).Run(Opening, Result) : EFI_SUCCESS;
}

IFR_EXPRESSION_VALUE GetQuestionValueById(UINT16 QuestionId, UINTN PageIndex) {
  const SETUP_CONTROL_RECORD* Question = FindQuestion(PageIndex, QuestionId);
  if (Question && Question->Opcode->OpCode == IfrOp::String)
    return VALUE::String(std::u16string(TextInBuffer(GetQuestionBytes(*Question))));
  const UINT64 Number = Question ? GetQuestionNumber(*Question).value_or(0) : 0;
  return Question && Question->Opcode->OpCode == IfrOp::Checkbox ? VALUE::Boolean(Number != 0)
                                                                 : VALUE::Unsigned(Number);
}
