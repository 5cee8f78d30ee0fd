#include "toolkit/widgets/multi_line_editor.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/widgets/value_format.h"

namespace {

constexpr size_t kMaxLines = 9;
constexpr float kLineSpacing = 26;
constexpr int kBelowBaseline = 5;  // a click this far under a line still belongs to it

size_t CountLines(const TEXT_LAYOUT& Layout, std::u16string_view Text) {
  return CountWrappedLines(Layout) + (Text.ends_with(u'\n') ? 1 : 0);
}

}  // namespace

CMultiLineEditor::CMultiLineEditor(CElement* Parent) : CTextEditor(Parent) {
  mLabel->SetLineSpacing(kLineSpacing);
  mLabel->SetCaretShown(true);
}

void CMultiLineEditor::ApplyProperties(PropertyList Properties) {
  CTextEditor::ApplyProperties(Properties);
  // Whatever moves the text in from the left is kept free on the right as well.
  int Indent = 0;
  for (const PROPERTY_ITEM& Property : Properties) {
    if (Property.Id == PropertyId::HMargin || Property.Id == PropertyId::TextX)
      Indent += Property.Int();
  }
  mLabel->SetRightInset(2 * Indent);
}

void CMultiLineEditor::RefreshColours() {
  if (CurrentLook() == Look::Grayed)
    ApplyLookToLabel(Look::Grayed);
  else
    ApplyLookToLabel(mFocused ? Look::Focused : Look::Normal);
}

void CMultiLineEditor::ShowEditText() {
  mCaret = std::min(mCaret, mEditText.size());
  mLabel->SetCaretIndex(mCaret);
  mLabel->SetText(mEditing ? mEditText : ValueText());
}

void CMultiLineEditor::OnFocusGained() {
  CTextEditor::OnFocusGained();
  mLabel->SetCaretShown(true);
}

void CMultiLineEditor::OnFocusLost() {
  CTextEditor::OnFocusLost();
  if (mEditing && !mEditText.empty())
    mValue = ParseValueText(mEditText, mValueStyle, mCharacters);
  mLabel->SetCaretShown(false);
  LeaveHostedWindowMode();
}

void CMultiLineEditor::OnClick(const POINTER_EVENT& Event) {
  if (!IsEnabled())
    return;
  const TEXT_LAYOUT Layout = mLabel->GetLayout();
  const int X = Event.X - GetElement()->XOffsetTo(LabelElement());
  const int Y = Event.Y - GetElement()->YOffsetTo(LabelElement());
  const auto Line = std::find_if(Layout.Lines.begin(), Layout.Lines.end(),
                                 [Y](const TEXT_LINE& Each) { return Each.Baseline + kBelowBaseline >= Y; });
  mCaret = Line == Layout.Lines.end() ? mEditText.size()
                                      : NearestCaretIndexAtX(Layout, Line - Layout.Lines.begin(), X - Line->Left);
  ShowEditText();
  EnterHostedWindowMode(HostedInputMode::Text);
  RefreshColours();
}

bool CMultiLineEditor::OnKey(KeyAction Action) {
  if (!IsEditable() || Action == KeyAction::Tab || Action == KeyAction::ShiftTab)
    return false;

  const auto Guard = KeepAlive();
  switch (Action) {
    case KeyAction::Left: mCaret -= mCaret > 0 ? 1 : 0; break;
    case KeyAction::Right: ++mCaret; break;
    case KeyAction::Up: MoveCaretInText(CaretMove::Up); break;
    case KeyAction::Down: MoveCaretInText(CaretMove::Down); break;
    case KeyAction::Backspace: EraseCharacter(); break;
    default:
      if (GetKeyScanCode() != 0 || !HasRoom())
        break;
      if (GetKeyChar() == 0)
        return false;
      Insert(GetKeyChar() == u'\r' ? u'\n' : GetKeyChar());
  }
  ShowEditText();
  return true;
}

void CMultiLineEditor::MoveCaretInText(CaretMove Move) {
  const TEXT_LAYOUT Layout = mLabel->GetLayout();
  const size_t Line = LineOfCaret(Layout, mCaret);
  const size_t Target = Move == CaretMove::Up ? Line - 1 : Line + 1;
  if (Target >= Layout.Lines.size())
    return;
  const std::u16string_view Before = std::u16string_view(mEditText).substr(0, mCaret);
  const int X = MeasureTextWidth(Before.substr(std::min(Layout.Lines[Line].Start, mCaret)), Layout.Paint);
  mCaret = CaretIndexAtX(Layout, Move, Target, X);
}

void CMultiLineEditor::EraseCharacter() {
  if (mCaret == 0)
    return;
  mEditText.erase(--mCaret, 1);
  mEditing = true;
}

void CMultiLineEditor::Insert(CHAR16 Character) {
  mEditText.insert(mCaret++, 1, Character);
  mEditing = true;
  ShowEditText();
  if (CountLines(mLabel->GetLayout(), mEditText) > kMaxLines) {
    EraseCharacter();
    ShowEditText();
    ShowLineLimitWarning();
  }
}
