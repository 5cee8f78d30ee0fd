/*
 * Holds the working copy of a value while it is edited, apart from the value itself. The item's
 * record must come first, then SetValueStyle, which derives the maximum length from it, then
 * SetText, which refills the copy through RevertEdit. Derived editors draw the copy in
 * ShowEditText.
 */
#include "toolkit/widgets/text_editor.h"

#include "toolkit/application.h"
#include "toolkit/widgets/number_rules.h"
#include "toolkit/widgets/value_format.h"

void CTextEditor::ApplyProperties(PropertyList Properties) {
  CLabelWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    if (Property.Id == PropertyId::TextAlign)
      mLabel->SetVerticalAlignment(Property.As<TextAlignment>());
    else if (Property.Id == PropertyId::TextX)
      LabelElement().SetX(Property.Int());
  }
  ApplyFont(*mLabel);
  ApplyTextColour(LabelElement(), mLooks[Look::Normal].Text);
  AdoptElementBackground();
}

void CTextEditor::SetValueStyle(ValueStyle Style) {
  CLabelWidget::SetValueStyle(Style);
  const auto* Range = GetItemData<NUMBER_RANGE>();
  const auto* Limits = GetItemData<TEXT_LIMITS>();
  // Cleared first, so that no length survives from an earlier style; without a matching record it
  // stays empty and IsEditable returns false.
  mLimits = {};
  if (Range && IsNumberStyle(Style)) {
    mCharacters = Range->Characters;
    mLimits.MaximumLength = NumberRules(*Range, Style).MaximumLength();
  } else if (Limits && (Style == ValueStyle::Text || Style == ValueStyle::Password)) {
    mLimits = *Limits;
  }
}

void CTextEditor::SetText(ItemValue Value) {
  CLabelWidget::SetText(std::move(Value));
  RevertEdit();
  FitToLabel();
}

bool CTextEditor::IsEditable() const {
  return IsEnabled() && mValue.HasValue() && mLimits.MaximumLength != 0;
}

std::u16string CTextEditor::ValueText() const {
  return FormatItemValue(mValue, mValueStyle, mCharacters);
}

void CTextEditor::RevertEdit() {
  std::u16string Text = ValueText();
  // The old characters are wiped before reserve, which may move the text to a new buffer and
  // release this one as it is.
  WipeText(mEditText);
  // All at once, so that typing never moves a password and leaves a copy behind.
  mEditText.reserve(mLimits.MaximumLength);
  mEditText.assign(Text, 0, mLimits.MaximumLength);
  WipeText(Text);
  mEditing = false;
  ShowEditText();
}

void CTextEditor::OnPressElsewhere(const POINTER_EVENT&) {
  if (IsEnabled() && !HostedWindowKeepsMode())
    LeaveHostedWindowMode();
}
