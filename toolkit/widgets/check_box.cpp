/*
 * Shows a switch picture with a label on either half, and asks the owner for the other value when
 * activated. Activate only reports; the picture changes once the owner passes a new value to
 * SetText, which refreshes it. ApplyProperties collects a checked and an unchecked image for each
 * look, and RefreshColours picks one by the current look and value. The labels are placed again
 * whenever the width or height changes, since their positions derive from the switch's size.
 */
#include "toolkit/widgets/check_box.h"

#include "engine/support/hii_strings.h"
#include "string_ids.h"
#include "toolkit/core/scale.h"

namespace {

using enum PropertyId;

constexpr int kLabelFontSize = 14;
constexpr raster::Argb kLabelColour = 0xFF1CECFE;

struct PAIR_PROPERTIES {
  Look Which;
  IMAGE_PROPERTIES Checked;
  IMAGE_PROPERTIES Unchecked;
};

// Each property is offered to both images of every row, so another look needs just a row here.
constexpr PAIR_PROPERTIES kImageProperties[] = {
    {Look::Normal, {CheckedFile, CheckedGuid, CheckedId}, {UncheckedFile, UncheckedGuid, UncheckedId}},
    {Look::Focused,
     {CheckedFocusedFile, CheckedFocusedGuid, CheckedFocusedId},
     {UncheckedFocusedFile, UncheckedFocusedGuid, UncheckedFocusedId}},
    {Look::Grayed,
     {CheckedGrayedFile, CheckedGrayedGuid, CheckedGrayedId},
     {UncheckedGrayedFile, UncheckedGrayedGuid, UncheckedGrayedId}},
    {Look::Hover,
     {CheckedHoverFile, CheckedHoverGuid, CheckedHoverId},
     {UncheckedHoverFile, UncheckedHoverGuid, UncheckedHoverId}},
    {Look::HoverFocused,
     {CheckedHoverFocusedFile, CheckedHoverFocusedGuid, CheckedHoverFocusedId},
     {UncheckedHoverFocusedFile, UncheckedHoverFocusedGuid, UncheckedHoverFocusedId}},
};

}  // namespace

CCheckBox::CCheckBox(CElement* Parent) : CActivatableWidget(Parent), mSwitch(new CElement(mInner)) {
  for (CTextLabel*& Label : mLabels) {
    Label = new CTextLabel(mSwitch);
    Label->SetFontSize(ScaleY(kLabelFontSize));
    Label->GetElement()->SetTextColour(kLabelColour);
    Label->GetElement()->SetAutoSizeBoth(true);
  }
}

void CCheckBox::ApplyProperties(PropertyList Properties) {
  CActivatableWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    if (Property.Id == SwitchLabels)
      mLabelStyle = Property.As<SwitchLabelStyle>();
    for (const PAIR_PROPERTIES& Ids : kImageProperties) {
      mImages[Ids.Which].Checked.Take(Property, Ids.Checked);
      mImages[Ids.Which].Unchecked.Take(Property, Ids.Unchecked);
    }
  }
  mStyled = true;
  // SwitchLabels may stand anywhere in the list, so the labels wait until it has been read.
  ShowLabels();
  RefreshColours();
}

void CCheckBox::SetText(ItemValue Value) {
  CActivatableWidget::SetText(std::move(Value));
  RefreshColours();
}

void CCheckBox::ShowLabels() {
  const std::u16string OnOff[] = {mStyled ? GetHiiText(STR_SWITCH_ON) : u"ON",
                                  mStyled ? GetHiiText(STR_SWITCH_OFF) : u"OFF"};
  const CHAR16* const PwmDc[] = {u"PWM", u"DC"};
  for (int Half = 0; Half < 2; ++Half) {
    CElement& Label = *mLabels[Half]->GetElement();
    Label.SetVisible(mLabelStyle != SwitchLabelStyle::None);
    mLabels[Half]->SetText(mLabelStyle == SwitchLabelStyle::OnOff ? OnOff[Half] : PwmDc[Half]);
    // Placed after the text is set, because the label's own size follows it. On a switch 80 wide
    // the halves have their centres at 20 and 60, so labels 16 wide start at 12 and 52.
    Label.SetPosition((2 * Half + 1) * mSwitch->GetWidth() / 4 - Label.GetWidth() / 2,
                      mSwitch->GetHeight() / 2 - Label.GetHeight() / 2);
  }
}

// A look without a complete pair of its own borrows one, so that the picture always follows the value.
const CCheckBox::IMAGE_PAIR& CCheckBox::ImagesOf(Look Which) const {
  const IMAGE_PAIR& Pair = mImages[Which];
  if (Which == Look::Normal || (Pair.Checked.IsSet() && Pair.Unchecked.IsSet()))
    return Pair;
  // HoverFocused falls back to Focused and then Normal, the others straight to Normal, where the
  // recursion ends even if the pair is incomplete.
  return ImagesOf(Which == Look::HoverFocused ? Look::Focused : Look::Normal);
}

void CCheckBox::RefreshColours() {
  // A checked box without a checked image shows the unchecked one.
  const IMAGE_PAIR& Pair = ImagesOf(CurrentLook());
  (IsChecked() && Pair.Checked.IsSet() ? Pair.Checked : Pair.Unchecked).ShowOn(*mSwitch);
  for (CTextLabel* Label : mLabels)
    ApplyTextColour(*Label->GetElement(), mLooks[CurrentLook()].Text);
}

void CCheckBox::Activate() {
  if (GetElement()->GetFocusable())
    Report(WidgetEventCode::Commit, ItemValue::Number(!IsChecked()));
}

// Each half asks for what its label says. Checked is "On", on the left, or "DC", on the right.
void CCheckBox::OnClick(const POINTER_EVENT& Event) {
  const int Middle = GetElement()->GetWidth() / 2;
  // On a switch 80 wide labelled On and Off, checked means left, so a click at 60 goes through and
  // one at 20 does nothing. With PWM and DC, checked means right and the reverse holds. A click
  // exactly in the middle is ignored.
  const bool ThumbIsLeft = IsChecked() != (mLabelStyle == SwitchLabelStyle::PwmDc);
  if (ThumbIsLeft ? Event.X > Middle : Event.X < Middle)
    CActivatableWidget::OnClick(Event);
}

void CCheckBox::OnPointerEntered(const POINTER_EVENT&) {
  Notify(WidgetEventCode::PointerEntered, ItemValue::Number(0));
}

void CCheckBox::OnPointerLeft(const POINTER_EVENT&) {
  Notify(WidgetEventCode::PointerLeft, ItemValue::Number(1));
}

void CCheckBox::OnWidthChanged() {
  CActivatableWidget::OnWidthChanged();
  mSwitch->SetWidth(mInner->GetWidth());
  ShowLabels();
}

void CCheckBox::OnHeightChanged() {
  CActivatableWidget::OnHeightChanged();
  mSwitch->SetHeight(mInner->GetHeight());
  ShowLabels();
}
