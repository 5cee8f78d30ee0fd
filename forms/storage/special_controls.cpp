#include "forms/storage/special_controls.h"

#include <cstring>

#include "forms/ifr/opcodes.h"
#include "forms/tables/setup_data.h"
#include "forms/tables/table_storage.h"
#include "forms/tables/tables.h"
#include "platform/byte_reader.h"

namespace {

constexpr UINT16 kNoCompareValue = 0xFFFF;
constexpr EFI_IFR_OP_HEADER kEnd = {IfrOp::End, sizeof(kEnd)};

bool IsComparison(const EFI_IFR_OP_HEADER* Opcode) {
  return Opcode->OpCode == IfrOp::EqIdVal || Opcode->OpCode == IfrOp::EqIdValList;
}

bool CanMarkSpecial(const EFI_IFR_OP_HEADER* Condition) {
  return Condition && (Condition->OpCode == IfrOp::SuppressIf || Condition->OpCode == IfrOp::GrayOutIf);
}

template <typename Predicate>
const EFI_IFR_OP_HEADER* FindInExpression(const EFI_IFR_OP_HEADER* Condition, Predicate Matches) {
  for (const auto* Opcode = NextOpcode(Condition); IsExpressionOpcode(Opcode); Opcode = NextOpcode(Opcode)) {
    if (Matches(Opcode))
      return Opcode;
  }
  return nullptr;
}

// Where in a comparison its first value is; 0 for an empty list.
UINTN GetCompareValueOffset(const EFI_IFR_OP_HEADER* Comparison) {
  if (Comparison->OpCode == IfrOp::EqIdVal)
    return offsetof(EFI_IFR_EQ_ID_VAL, Value);
  return IfrTail<EFI_IFR_EQ_ID_VAL>(Comparison).size() >= sizeof(UINT16) ? sizeof(EFI_IFR_EQ_ID_VAL) : 0;
}

const SETUP_CONTROL_RECORD* FindComparedQuestion(const SETUP_CONTROL_RECORD& Control,
                                                 const EFI_IFR_OP_HEADER* Comparison) {
  return FindQuestion(Control.PageIndex, IfrAs<EFI_IFR_EQ_ID_VAL>(Comparison)->QuestionId);
}

CONDITION_QUESTION ResolveOneCondition(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Condition) {
  const EFI_IFR_OP_HEADER* Comparison = CanMarkSpecial(Condition) ? FindInExpression(Condition, IsComparison) : nullptr;
  const SETUP_CONTROL_RECORD* Question = Comparison ? FindComparedQuestion(Control, Comparison) : nullptr;
  const SETUP_VARIABLE_RECORD* Variable = Question ? GetVariableRecord(Question->VariableIndex) : nullptr;
  if (!Variable || GetCompareValueOffset(Comparison) == 0)
    return {};
  for (const SPECIAL_CONTROL_RECORD& Special : gSpecialControls) {
    if (Special.Guid != Variable->Guid)
      continue;
    ByteReader Reader(Comparison, Comparison->Length());
    Reader.Skip(GetCompareValueOffset(Comparison));
    return {&Special, Comparison, Reader.U16(), Question->QuestionId, Question->VariableIndex};
  }
  return {};
}

// The opcodes that make up one control, copied so that they can be changed.
class ControlEditor {
 public:
  // Takes everything from the control's outermost condition to the end of its scope.
  explicit ControlEditor(SETUP_CONTROL_RECORD& Control)
      : mControl(Control), mStart(Control.Condition ? Control.Condition : Control.Opcode) {
    const auto* First = reinterpret_cast<const UINT8*>(mStart);
    mBytes.assign(First, First + OffsetOf(SkipOpcode(Control.Opcode)));
  }

  void SetWord(const EFI_IFR_OP_HEADER* Opcode, UINTN FieldOffset, UINT16 Value) {
    std::memcpy(&mBytes[OffsetOf(Opcode) + FieldOffset], &Value, sizeof(Value));
  }

  // Leaves the control's opcode with an open, empty scope.
  void ReopenScope() {
    mBytes.resize(OffsetOf(NextOpcode(mControl.Opcode)));
    mBytes[OffsetOf(mControl.Opcode) + offsetof(EFI_IFR_OP_HEADER, LengthAndScope)] |= EFI_IFR_OP_HEADER::kScopeBit;
  }

  template <typename Record>
  void Append(const Record& Value) {
    const ByteSpan Bytes = BytesOf(Value);
    mBytes.insert(mBytes.end(), Bytes.begin(), Bytes.end());
  }

  // Closes the enclosing scopes and points the control at the copy.
  void Commit() {
    for (const auto* Scope = mControl.Opcode; Scope != mStart; Scope = mControl.Code.Parent(Scope))
      Append(kEnd);
    const IfrCode Code = IfrCode::Parse(mBytes);
    if (!Code)
      return;
    mControl.Opcode = Code.OpcodeAt(OffsetOf(mControl.Opcode));
    mControl.Condition = mControl.Condition ? Code.OpcodeAt(0) : nullptr;
    mControl.Code = Code;
  }

 private:
  UINTN OffsetOf(const EFI_IFR_OP_HEADER* Opcode) const {
    return mControl.Code.OffsetOf(Opcode) - mControl.Code.OffsetOf(mStart);
  }

  SETUP_CONTROL_RECORD& mControl;
  const EFI_IFR_OP_HEADER* mStart;
  std::vector<UINT8> mBytes;
};

}  // namespace

CONDITION_QUESTION ResolveConditionQuestion(const SETUP_CONTROL_RECORD& Control) {
  CONDITION_QUESTION Outermost;
  for (const EFI_IFR_OP_HEADER* Scope = Control.Opcode; Control.Condition && Scope && Scope != Control.Condition;) {
    Scope = Control.Code.Parent(Scope);
    if (const CONDITION_QUESTION Found = ResolveOneCondition(Control, Scope); Found.Special)
      Outermost = Found;
  }
  return Outermost;
}

UINT16 GetConditionVariable(const SETUP_CONTROL_RECORD& Control, const SPECIAL_CONTROL_RECORD** Special) {
  const CONDITION_QUESTION Question = ResolveConditionQuestion(Control);
  if (Special)
    *Special = Question.Special;
  return Question.Value;
}

UINT32 GetConditionVariableIndex(const SETUP_CONTROL_RECORD& Control) {
  if (!CanMarkSpecial(Control.Condition))
    return 0;
  const EFI_IFR_OP_HEADER* First = NextOpcode(Control.Condition);
  if (First->OpCode == IfrOp::Not)
    First = NextOpcode(First);
  const SETUP_CONTROL_RECORD* Question = IsComparison(First) ? FindComparedQuestion(Control, First) : nullptr;
  return Question ? Question->VariableIndex : 0;
}

UINT16 GetConditionCompareValue(const SETUP_CONTROL_RECORD& Control) {
  if (!Control.Condition || Control.Condition->OpCode != IfrOp::SuppressIf)
    return kNoCompareValue;
  const EFI_IFR_OP_HEADER* Scope = Control.Opcode;
  while (Scope && Scope->OpCode != IfrOp::SuppressIf)
    Scope = Control.Code.Parent(Scope);
  const auto IsEqIdVal = [](const EFI_IFR_OP_HEADER* Opcode) { return Opcode->OpCode == IfrOp::EqIdVal; };
  const auto* Comparison = IfrAs<EFI_IFR_EQ_ID_VAL>(Scope ? FindInExpression(Scope, IsEqIdVal) : nullptr);
  return Comparison ? Comparison->Value : kNoCompareValue;
}

void SetConditionCompareValue(SETUP_CONTROL_RECORD& Control, UINT16 Value) {
  const EFI_IFR_OP_HEADER* Comparison = ResolveConditionQuestion(Control).Comparison;
  if (!Comparison)
    return;
  ControlEditor Editor(Control);
  Editor.SetWord(Comparison, GetCompareValueOffset(Comparison), Value);
  Editor.Commit();
}

void SetControlTexts(SETUP_CONTROL_RECORD& Control, EFI_STRING_ID Prompt, EFI_STRING_ID Help) {
  Control.Prompt = Prompt;
  Control.Help = Help;
  if (!IfrAs<EFI_IFR_STATEMENT>(Control.Opcode))
    return;
  ControlEditor Editor(Control);
  Editor.SetWord(Control.Opcode, offsetof(EFI_IFR_STATEMENT, Prompt), Prompt);
  Editor.SetWord(Control.Opcode, offsetof(EFI_IFR_STATEMENT, Help), Help);
  Editor.Commit();
}

void ExpandControlOpcode(SETUP_CONTROL_RECORD& Control, std::span<const QUESTION_OPTION> Options) {
  if (!IsQuestionOpcode(Control.Opcode))
    return;
  ControlEditor Editor(Control);
  Editor.ReopenScope();
  for (const QUESTION_OPTION& Option : Options) {
    const auto Flags =
        static_cast<UINT8>(static_cast<UINT8>(IfrType::Uint16) | (Option.IsDefault ? EFI_IFR_OPTION_DEFAULT : 0));
    const EFI_IFR_OP_HEADER Header = {IfrOp::OneOfOption, sizeof(EFI_IFR_ONE_OF_OPTION) + sizeof(UINT16)};
    Editor.Append(EFI_IFR_ONE_OF_OPTION{Header, Option.Text, Flags, IfrType::Uint16});
    Editor.Append(static_cast<UINT16>(Option.Value));
  }
  Editor.Append(kEnd);
  Editor.Commit();
}
