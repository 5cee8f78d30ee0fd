#include "forms/parser/form_parser.h"

#include <algorithm>

#include "forms/browser/refresh_events.h"
#include "forms/ifr/opcodes.h"
#include "forms/parser/default_parser.h"
#include "forms/parser/var_stores.h"
#include "forms/storage/special_controls.h"
#include "forms/tables/table_storage.h"

namespace {

constexpr EFI_GUID kBoardCheckboxGuid = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

constexpr UINTN kTicksPerSecond = 5;
constexpr UINTN kMaxRefreshTicks = kControlRefreshMask >> kControlRefreshShift;
// An action under a SUPPRESS_IF that compares with this value is refreshed at every tick.
constexpr UINT16 kRefreshingActionMark = 11;

std::optional<CONTROL_KIND> KindOfOpcode(IfrOp OpCode) {
  switch (OpCode) {
    case IfrOp::Subtitle: return CONTROL_KIND::Subtitle;
    case IfrOp::Text: return CONTROL_KIND::Text;
    case IfrOp::OneOf: return CONTROL_KIND::OneOf;
    case IfrOp::Checkbox: return CONTROL_KIND::Checkbox;
    case IfrOp::Numeric: return CONTROL_KIND::Numeric;
    case IfrOp::Password: return CONTROL_KIND::Password;
    case IfrOp::Action: return CONTROL_KIND::Action;
    case IfrOp::ResetButton: return CONTROL_KIND::ResetButton;
    case IfrOp::Ref: return CONTROL_KIND::Submenu;
    case IfrOp::NoSubmitIf: return CONTROL_KIND::NoSubmitIf;
    case IfrOp::InconsistentIf: return CONTROL_KIND::InconsistentIf;
    case IfrOp::Rule: return CONTROL_KIND::Rule;
    case IfrOp::Date: return CONTROL_KIND::Date;
    case IfrOp::Time: return CONTROL_KIND::Time;
    case IfrOp::String: return CONTROL_KIND::String;
    case IfrOp::OrderedList: return CONTROL_KIND::OrderedList;
    case IfrOp::Locked:
    case IfrOp::ModalTag: return CONTROL_KIND::None;
    default: return std::nullopt;
  }
}

const EFI_IFR_OP_HEADER* FindOutermostCondition(const IfrCode& Code, const EFI_IFR_OP_HEADER* Opcode) {
  const EFI_IFR_OP_HEADER* Outermost = nullptr;
  while ((Opcode = Code.Parent(Opcode))) {
    if (IsConditionOpcode(Opcode))
      Outermost = Opcode;
  }
  return Outermost;
}

void SetRefreshTicks(SETUP_CONTROL_RECORD& Control, UINTN Ticks) {
  Control.Flags = (Control.Flags & ~kControlRefreshMask) | std::min(Ticks, kMaxRefreshTicks) << kControlRefreshShift;
}

// What the opcodes in a statement's scope say about it.
void ReadStatementScope(SETUP_CONTROL_RECORD& Control, const SETUP_PAGE_RECORD& Page) {
  for (const EFI_IFR_OP_HEADER* Inner : IfrScope(Control.Opcode)) {
    switch (Inner->OpCode) {
      case IfrOp::VarStoreDevice: Control.DevicePathId = IfrAs<EFI_IFR_ID_OPERAND>(Inner)->Id; break;
      case IfrOp::Refresh:
        SetRefreshTicks(Control, IfrAs<EFI_IFR_BYTE_OPERAND>(Inner)->Operand * kTicksPerSecond);
        break;
      case IfrOp::RefreshId: Control.Flags |= kControlHasRefreshId; break;
      case IfrOp::Locked: Control.Flags |= kControlReadOnly; break;
      case IfrOp::Map:
      case IfrOp::Read:
      case IfrOp::Write: Control.Flags |= Page.Has(kPageStandardMap) ? kControlValueIsExpression : 0; break;
      default: break;
    }
  }
}

void ReadQuestion(FORM_SET_SOURCE& Source, SETUP_CONTROL_RECORD& Control) {
  const EFI_IFR_QUESTION_HEADER& Question = *GetQuestionHeader(Control.Opcode);
  Control.QuestionId = Question.QuestionId;
  if (Question.Flags & EFI_IFR_FLAG_RESET_REQUIRED)
    Control.Flags |= kControlResetRequired;
  if (Question.Flags & EFI_IFR_FLAG_READ_ONLY)
    Control.Flags |= kControlReadOnly;
  if (Question.Flags & EFI_IFR_FLAG_CALLBACK)
    Control.Flags |= kControlInteractive;

  if (GetDateTimeStorage(Control.Opcode) == EFI_QF_STORAGE_TIME)
    SetRefreshTicks(Control, kTicksPerSecond);
  if (Control.Kind == CONTROL_KIND::Action && GetConditionCompareValue(Control) == kRefreshingActionMark)
    SetRefreshTicks(Control, 1);

  BindQuestionStorage(Source, Control);
  CollectQuestionDefaults(Control);
}

SETUP_CONTROL_RECORD CompileControl(FORM_SET_SOURCE& Source, const EFI_IFR_OP_HEADER* Opcode, CONTROL_KIND Kind,
                                    const SETUP_PAGE_RECORD& Page) {
  SETUP_CONTROL_RECORD Control{
      .HiiHandle = Source.HiiHandle, .Kind = Kind, .Flags = kControlVisible, .Code = Source.Code};
  if (IsCheckOpcode(Opcode)) {
    Control.Condition = Opcode;
    return Control;
  }
  Control.Opcode = Opcode;
  if (Kind == CONTROL_KIND::Rule) {
    Control.QuestionId = IfrAs<EFI_IFR_BYTE_OPERAND>(Opcode)->Operand;
    return Control;
  }

  Control.Condition = FindOutermostCondition(Source.Code, Opcode);
  Control.Help = GetIfrHelpId(Opcode);
  if (Kind != CONTROL_KIND::None)
    Control.Prompt = IfrAs<EFI_IFR_STATEMENT>(Opcode)->Prompt;
  if (Kind == CONTROL_KIND::ResetButton)
    Control.QuestionId = IfrAs<EFI_IFR_RESET_BUTTON>(Opcode)->DefaultId;
  if (IsQuestionOpcode(Opcode))
    ReadQuestion(Source, Control);
  // A subtitle's scope holds other statements, which speak for themselves.
  if (Kind != CONTROL_KIND::Subtitle)
    ReadStatementScope(Control, Page);
  return Control;
}

CONTROL_KIND GetCheckboxControlKind(const EFI_IFR_OP_HEADER* Checkbox) {
  for (const EFI_IFR_OP_HEADER* Inner : IfrScope(Checkbox)) {
    if (Inner->OpCode == IfrOp::Guid && IfrAs<EFI_IFR_GUID>(Inner)->Guid == kBoardCheckboxGuid)
      return CONTROL_KIND::BoardCheckbox;
  }
  return CONTROL_KIND::Checkbox;
}

UINT16 FindOwningQuestionId(const IfrCode& Code, const EFI_IFR_OP_HEADER* Check) {
  for (const EFI_IFR_OP_HEADER* Outer = Code.Parent(Check); Outer; Outer = Code.Parent(Outer)) {
    if (const EFI_IFR_QUESTION_HEADER* Question = GetQuestionHeader(Outer))
      return Question->QuestionId;
  }
  return 0;
}

// The first question of each id is known by that id alone; everything else needs its position as well.
void AssignIdentities(SETUP_PAGE_RECORD& Page) {
  std::vector<std::pair<UINT16, UINTN>> Questions;
  for (UINTN Position = 0; Position < Page.Controls.size(); ++Position) {
    SETUP_CONTROL_RECORD& Control = *Page.Controls[Position];
    Control.FirstIdentity = Control.QuestionId;
    Control.SecondIdentity = static_cast<UINT16>(Position + 1);
    if (IsQuestionOpcode(Control.Opcode) && Control.QuestionId != 0)
      Questions.emplace_back(Control.QuestionId, Position);
  }
  std::sort(Questions.begin(), Questions.end());
  for (UINTN Index = 0; Index < Questions.size(); ++Index) {
    if (Index == 0 || Questions[Index - 1].first != Questions[Index].first)
      Page.Controls[Questions[Index].second]->SecondIdentity = 0;
  }
}

}  // namespace

void ParseForm(FORM_SET_SOURCE& Source, const EFI_IFR_OP_HEADER* Form, SETUP_PAGE_RECORD& Page) {
  UINT32 FormFlags = 0;
  const EFI_IFR_OP_HEADER* EndOfStatement = Form;
  for (const EFI_IFR_OP_HEADER* Opcode : IfrScope(Form)) {
    // Inside a statement only its checks become controls of their own.
    const auto Kind = KindOfOpcode(Opcode->OpCode);
    const bool IsNested = Opcode < EndOfStatement;
    if (!Kind || (IsNested && !IsCheckOpcode(Opcode)))
      continue;

    AddControlRecord(Page, CompileControl(Source, Opcode, *Kind, Page)).Flags |= FormFlags;
    if (Opcode->OpCode == IfrOp::Locked)
      FormFlags |= kControlReadOnly;
    if (Opcode->OpCode == IfrOp::ModalTag)
      Page.Flags |= kPageModal;
    if (!IsNested && *Kind != CONTROL_KIND::Subtitle)
      EndOfStatement = SkipOpcode(Opcode);
  }
  CompletePage(Page);
}

void CompletePage(SETUP_PAGE_RECORD& Page) {
  for (SETUP_CONTROL_RECORD* Control : Page.Controls) {
    if (Control->Opcode && Control->Opcode->OpCode == IfrOp::Checkbox)
      Control->Kind = GetCheckboxControlKind(Control->Opcode);
    if (!Control->Opcode && IsCheckOpcode(Control->Condition))
      Control->QuestionId = FindOwningQuestionId(Control->Code, Control->Condition);
    if (Control->Has(kControlHasRefreshId))
      CreateRefreshEvent(*Control);
  }
  AssignIdentities(Page);
}
