#include "toolkit/widgets/edit_box.h"

#include <algorithm>

#include "engine/input/string_step_key.h"
#include "engine/support/numbers.h"
#include "toolkit/application.h"
#include "toolkit/core/scale.h"
#include "toolkit/widgets/number_rules.h"
#include "toolkit/widgets/value_format.h"

namespace {

constexpr CHAR16 kMaskCharacter = u'*';
constexpr int kCaretRoom = 4;             // design pixels kept free right of the caret
constexpr UINT32 kSelectionAlpha = 0x60;  // of the focused border colour, behind a selected value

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
  mLabel->SetWrapMode(WrapMode::OneLineAtCharacter);
}

void CEditBox::ApplyProperties(PropertyList Properties) {
  CTextEditor::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    mQuickCommit |= Property.Id == PropertyId::QuickCommit;
    if (Property.Id == PropertyId::TextX)
      mTextX = LabelElement().GetX();
  }
  KeepCaretInView();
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
  if (!mEditing && !mCaretPlaced)
    mCaret = mEditText.size();
  mCaret = std::min(mCaret, mEditText.size());
  const bool Selected = mFocused && !mEditing && !mCaretPlaced && !IsPassword() && IsEditable() && !mEditText.empty();
  if (std::exchange(mSelected, Selected) != Selected)
    GetElement()->MarkForRender();
  if (IsPassword())
    mLabel->SetText(std::u16string(mEditText.size(), kMaskCharacter));
  else
    mLabel->SetText(mEditing ? mEditText : ValueText());
  mLabel->SetCaretShown(mFocused && IsEditable());
  mLabel->SetCaretIndex(mCaret);
  KeepCaretInView();
}

// The label is widened to the whole text, and moved left by what lies before the box.
void CEditBox::KeepCaretInView() {
  CElement& Label = LabelElement();
  if (Label.GetAutoSizeWidth())
    return;
  const std::u16string_view Shown = mLabel->GetText();
  const raster::Paint Paint = mLabel->GetLayout().Paint;
  const int Room = std::max(mInner->GetWidth() - mTextX - ScaleX(kCaretRoom), 1);
  const int TextWidth = MeasureTextWidth(Shown, Paint);
  const int CaretX = MeasureTextWidth(Shown.substr(0, std::min(mCaret, Shown.size())), Paint);
  if (!mFocused)
    mScroll = 0;  // the start of the text
  else if (CaretX - mScroll > Room)
    mScroll = CaretX - Room;
  mScroll = std::clamp(std::min(mScroll, CaretX), 0, std::max(TextWidth - Room, 0));
  Label.SetX(mTextX - mScroll);
  Label.SetWidth(TextWidth > Room ? mInner->GetWidth() + TextWidth : mInner->GetWidth());
}

void CEditBox::OnWidthChanged() {
  CTextEditor::OnWidthChanged();
  KeepCaretInView();
}

void CEditBox::Draw(raster::Canvas& Canvas) {
  CTextEditor::Draw(Canvas);
  if (!mSelected)
    return;
  const TEXT_LAYOUT Layout = mLabel->GetLayout();
  if (Layout.Lines.empty())
    return;
  const CElement& Element = *GetElement();
  const int Left = Element.XOffsetTo(LabelElement()) + Layout.Lines[0].Left;
  const int Baseline = Element.YOffsetTo(LabelElement()) + Layout.Lines[0].Baseline;
  const int Size = static_cast<int>(Layout.Paint.TextSize);
  const int InnerLeft = Element.XOffsetTo(*mInner);
  auto Band = raster::IntRect::FromSize(Left, Baseline - Size * 4 / 5 - 1,
                                        MeasureTextWidth(mLabel->GetText(), Layout.Paint), Size + 2);
  Band.Left = std::max(Band.Left, InnerLeft);
  Band.Right = std::min(Band.Right, InnerLeft + mInner->GetWidth());
  const raster::Argb Colour = (mLooks[Look::Focused].Border & 0x00FFFFFF) | (kSelectionAlpha << 24);
  if (Band.Right > Band.Left)
    Canvas.DrawRect(raster::ToRect(Band), {.Colour = Colour});
}

void CEditBox::OnPointerDown(const POINTER_EVENT& Event) {
  mFocusedAtPress = mFocused;
  CTextEditor::OnPointerDown(Event);
}

void CEditBox::OnClick(const POINTER_EVENT& Event) {
  if (!IsEnabled())
    return;
  if (mFocusedAtPress && IsEditable() && !IsPassword())
    PlaceCaretAt(Event.X - GetElement()->XOffsetTo(LabelElement()));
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

void CEditBox::PlaceCaretAt(int X) {
  const TEXT_LAYOUT Layout = mLabel->GetLayout();
  if (Layout.Lines.empty())
    return;
  mCaret = NearestCaretIndexAtX(Layout, 0, X - Layout.Lines[0].Left);
  mCaretPlaced = true;
  ShowEditText();
}

void CEditBox::OnFocusGained() {
  CTextEditor::OnFocusGained();
  mCaretPlaced = false;
  ShowEditText();
}

void CEditBox::OnFocusLost() {
  const auto Guard = KeepAlive();
  CWidget::OnFocusLost();
  if (mEditText.empty())
    RevertEdit();
  CommitPendingEdit();
  mCaretPlaced = false;
  ShowEditText();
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
    case KeyAction::Space: return IsPassword() ? TypeCharacter(Action) : TypeSpace();
    case KeyAction::Left:
    case KeyAction::Right:
    case KeyAction::Home:
    case KeyAction::End: return MoveCaret(Action);
    default: return TypeCharacter(Action);
  }
}

// Until the text is being edited the keys move through the page instead.
bool CEditBox::MoveCaret(KeyAction Action) {
  if ((!mEditing && !mCaretPlaced) || IsPassword())
    return false;
  switch (Action) {
    case KeyAction::Left: mCaret -= mCaret > 0 ? 1 : 0; break;
    case KeyAction::Right: mCaret += mCaret < mEditText.size() ? 1 : 0; break;
    case KeyAction::Home: mCaret = 0; break;
    default: mCaret = mEditText.size(); break;
  }
  mCaretPlaced = true;
  return true;
}

void CEditBox::Insert(CHAR16 Character) {
  mEditText.insert(mCaret++, 1, Character);
}

bool CEditBox::TypeCharacter(KeyAction Action) {
  CHAR16 Character = GetKeyChar();
  const bool Replaces = mSelected || (mQuickCommit && !mEditing);
  if (GetKeyScanCode() != 0 || Character < u' ' || !(Replaces || HasRoom()))
    return false;
  // The power-on prompt takes these and no others, and it must take every password that is set here.
  if (IsPassword() && Character > u'~')
    return true;

  Report(WidgetEventCode::EditStarted);
  if (IsPassword())
    Character = static_cast<CHAR16>(Report(Action, ItemValue::Number(Character)).AsNumber());
  else if (IsNumberStyle(mValueStyle))
    Character = AsDigit(Character, mCharacters);
  if (Character == 0 || Character == kRejectedCharacter)
    return true;

  if (Replaces) {
    WipeText(mEditText);
    mCaret = 0;
  }
  if (HasRoom())
    Insert(Character);
  mEditing = true;
  return true;
}

bool CEditBox::TypeSpace() {
  if (mValueStyle != ValueStyle::Text || !(mSelected || HasRoom()))
    return false;
  if (mSelected) {
    WipeText(mEditText);
    mCaret = 0;
  }
  Insert(u' ');
  mEditing = true;
  return true;
}

bool CEditBox::EraseCharacter() {
  if (!mEditing && !mEditText.empty())
    Report(WidgetEventCode::EditStarted);
  if (mEditText.empty())
    return false;
  if (mCaret == 0)
    return true;
  mEditText.erase(--mCaret, 1);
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
  mCaretPlaced = false;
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
