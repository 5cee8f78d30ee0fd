#include "toolkit/widgets/edit_box.h"

#include "engine/input/string_step_key.h"
#include "engine/support/numbers.h"
#include "toolkit/application.h"
#include "toolkit/widgets/number_rules.h"
#include "toolkit/widgets/value_format.h"

namespace {

constexpr CHAR16 kMaskCharacter = u'*';

// The character as a number's text holds it, or 0 when it is no digit.
CHAR16 AsDigit(CHAR16 Character, CharacterKind Characters) {
  const int Digit = HexDigitValue(Character);
  if (Digit < 0 || (Digit > 9 && Characters != CharacterKind::Hexadecimal))
    return 0;
  return u"0123456789ABCDEF"[Digit];
}

}  // namespace

CEditBox::CEditBox(CElement* Parent) : CTextEditor(Parent) {
  SetBoxColours(mLooks[Look::Normal].Border, mLooks[Look::Normal].Fill);
  SetBoxDrawn(true);
}

void CEditBox::ApplyProperties(PropertyList Properties) {
  CTextEditor::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties)
    mQuickCommit |= Property.Id == PropertyId::QuickCommit;
}

void CEditBox::RefreshColours() {
  const Look Which = CurrentLook();
  ApplyLookToLabel(Which == Look::HoverFocused ? Look::Hover : Which);
  SetBoxColours(mLooks[Which].Border, mLooks[Which].Fill);
}

NumberRules CEditBox::Rules() const {
  const auto* Range = GetItemData<NUMBER_RANGE>();
  return NumberRules(Range ? *Range : NUMBER_RANGE{}, mValueStyle);
}

void CEditBox::ShowEditText() {
  if (IsPassword())
    mLabel->SetText(std::u16string(mEditText.size(), kMaskCharacter));
  else
    mLabel->SetText(mEditing ? mEditText : ValueText());
}

void CEditBox::OnClick(const POINTER_EVENT&) {
  if (!IsEnabled())
    return;
  if (!IsNumberStyle(mValueStyle))
    EnterHostedWindowMode(HostedInputMode::Text);
  else if (mCharacters == CharacterKind::Hexadecimal)
    EnterHostedWindowMode(HostedInputMode::Hexadecimal);
  else
    EnterHostedWindowMode(HostedInputMode::Decimal);
  RefreshColours();
}

void CEditBox::OnPressElsewhere(const POINTER_EVENT& Event) {
  const auto Guard = KeepAlive();
  CTextEditor::OnPressElsewhere(Event);
  CommitPendingEdit();
  RefreshColours();
}

void CEditBox::OnFocusLost() {
  const auto Guard = KeepAlive();
  CWidget::OnFocusLost();
  if (mEditText.empty())
    RevertEdit();
  CommitPendingEdit();
  RefreshColours();
  LeaveHostedWindowMode();
}

bool CEditBox::OnKey(KeyAction Action) {
  const auto Guard = KeepAlive();
  // A click brings the input mode up even on a box that takes no text, and Enter takes it down again.
  if (!IsEditable() && Action == KeyAction::Enter)
    LeaveHostedWindowMode();
  if (!IsEditable() || !Edit(Action))
    return CTextEditor::OnKey(Action);
  ShowEditText();
  return true;
}

bool CEditBox::Edit(KeyAction Action) {
  switch (Action) {
    case KeyAction::Enter: return OnEnter();
    case KeyAction::Plus:
    case KeyAction::Minus: return OnStepKey(Action);
    case KeyAction::Backspace: return EraseCharacter();
    case KeyAction::Space: return TypeSpace();
    default: return TypeCharacter(Action);
  }
}

bool CEditBox::TypeCharacter(KeyAction Action) {
  CHAR16 Character = GetKeyChar();
  const bool Replaces = mQuickCommit && !mEditing;
  if (GetKeyScanCode() != 0 || Character < u' ' || !(Replaces || HasRoom()))
    return false;

  Report(WidgetEventCode::EditStarted);
  if (IsPassword())
    Character = static_cast<CHAR16>(Report(Action, ItemValue::Number(Character)).AsNumber());
  else if (IsNumberStyle(mValueStyle))
    Character = AsDigit(Character, mCharacters);
  if (Character == 0 || Character == kRejectedCharacter)
    return true;

  if (Replaces)
    WipeText(mEditText);
  if (HasRoom())
    mEditText.push_back(Character);
  mEditing = true;
  return true;
}

bool CEditBox::TypeSpace() {
  if (mValueStyle != ValueStyle::Text || !HasRoom())
    return false;
  mEditText.push_back(u' ');
  mEditing = true;
  return true;
}

bool CEditBox::EraseCharacter() {
  if (!mEditing && !mEditText.empty())
    Report(WidgetEventCode::EditStarted);
  if (mEditText.empty())
    return false;
  mEditText.pop_back();
  mEditing = true;
  if (IsPassword())
    Report(KeyAction::Backspace, ItemValue::Number(GetKeyChar()));
  return true;
}

bool CEditBox::OnStepKey(KeyAction Action) {
  const bool Up = Action == KeyAction::Plus;
  if (IsNumberStyle(mValueStyle)) {
    StepNumber(Up);
  } else if (!IsPassword() && mQuickCommit) {
    gStringStepKey = Up ? kStringStepPlus : kStringStepMinus;
    Commit();
    gStringStepKey = 0;
  } else {
    return TypeCharacter(Action);
  }
  return true;
}

void CEditBox::StepNumber(bool Up) {
  Report(WidgetEventCode::EditStarted);
  mValue = ItemValue::Number(Rules().StepValue(ReadNumericValue(mValue.AsNumber(), mValueStyle), Up));
  RevertEdit();
  if (mQuickCommit)
    Commit();
}

bool CEditBox::OnEnter() {
  bool Handled = true;
  if (IsPassword()) {
    // Enter also moves on to the next field. That must not count as leaving with an edit pending.
    mEditing = false;
    Handled = false;
    for (Ref<CElement> Above = GetElement()->GetParent(); Above && !Handled; Above = Above->GetParent())
      Handled = Above->OnKey(KeyAction::Down);
  }
  Commit();
  return Handled;
}

void CEditBox::CommitPendingEdit() {
  if (mQuickCommit && mEditing && IsEditable())
    Commit();
}

void CEditBox::Commit() {
  mEditing = false;
  if (IsNumberStyle(mValueStyle))
    CommitNumber();
  else if (IsPassword() ? mLimits.CommitsPassword : mEditText.size() >= mLimits.MinimumLength)
    CommitValue(ItemValue::Text(mEditText));
  else if (!IsPassword())
    RevertEdit();
  LeaveHostedWindowMode();
}

void CEditBox::CommitNumber() {
  const ItemValue Typed = ParseValueText(mEditText, mValueStyle, mCharacters);
  if (!Typed.HasValue() || !Rules().IsValueInRange(Typed.AsNumber())) {
    ShowInvalidRangeMessage(GetItemId());
    RevertEdit();
  } else if (GetElement()->GetFocusable()) {
    CommitValue(ItemValue::Number(Rules().SnapValueToStep(Typed.AsNumber())));
  } else {
    RevertEdit();
  }
}

// The value is taken first, so that an owner that refuses it can put another in its place.
void CEditBox::CommitValue(ItemValue Value) {
  mValue = Value;
  RevertEdit();
  Report(WidgetEventCode::Commit, std::move(Value));
}
