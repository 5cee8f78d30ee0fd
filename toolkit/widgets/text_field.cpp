/*
 * Turns presses and keys on a button-like line into Remove and Edit requests, and draws a small
 * picture at its right end while hovered. The handlers decide which request applies; Request
 * reports it and repaints. mOverButton, kept by the hover, leave and focus handlers, picks which
 * of two pictures RefreshColours shows. ApplyProperties has to run before SetText, which places
 * the picture by the size it was given there.
 */
#include "toolkit/widgets/text_field.h"

#include "platform/uefi/console.h"

namespace {

constexpr int kButtonSide = 10;
constexpr int kButtonGap = 5;  // to the field's right edge
constexpr int kButtonStripWidth = 23;
constexpr UINT8 kMarkedAlpha = 100;

// Includes the right and bottom edges, not the left and top ones.
bool IsWithin(const POINTER_EVENT& Event, const raster::IntRect& Area) {
  return Event.X > Area.Left && Event.X <= Area.Right && Event.Y > Area.Top && Event.Y <= Area.Bottom;
}

}  // namespace

CTextField::CTextField(CElement* Parent) : CButton(Parent), mButton(new CElement(mInner)) {}

void CTextField::ApplyProperties(PropertyList Properties) {
  CButton::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    if (Property.Id == PropertyId::AutoSizeHeight) {
      GetTitleLabel().GetElement()->SetAutoSizeHeight(true);
    } else if (Property.Id == PropertyId::FieldButtonId) {
      mButtonImage = Property.ImageId();
    } else if (Property.Id == PropertyId::FieldButtonHoverId) {
      mButtonHoverImage = Property.ImageId();
      mButton->SetSize(kButtonSide, kButtonSide);
    }
  }
  // Replaces what the base class read from the list: a marked field uses the focused text colour,
  // and hover with focus shares the hover icon.
  mMarkedTextColour = mLooks[Look::Focused].Text;
  mLooks[Look::HoverFocused].Icon = mLooks[Look::Hover].Icon;
}

void CTextField::SetText(ItemValue Value) {
  CButton::SetText(std::move(Value));
  mButton->SetPosition(mInner->GetWidth() - mButton->GetWidth() - kButtonGap,
                       mInner->GetHeight() / 2 - mButton->GetHeight() / 2);
}

void CTextField::RefreshColours() {
  CButton::RefreshColours();
  const Look Which = CurrentLook();
  GetContentElement()->SetAlpha(mChainMarked && Which == Look::Normal ? kMarkedAlpha : raster::kOpaque);

  // Both pictures must be set; their package is taken from the hover icon.
  const bool ShowsButton =
      mButtonImage != 0 && mButtonHoverImage != 0 && (Which == Look::Hover || Which == Look::HoverFocused);
  if (ShowsButton)
    mButton->SetBackgroundImageByRef(mLooks[Look::Hover].Icon.Package, mOverButton ? mButtonHoverImage : mButtonImage);
  mButton->SetShowBackgroundImage(ShowsButton);
}

void CTextField::Request(TextFieldRequest What) {
  // A handler of the commit may let go of this field; the guard keeps it alive for RefreshColours.
  const auto Guard = KeepAlive();
  Notify(WidgetEventCode::Commit, ItemValue::Number(static_cast<UINT64>(What)));
  RefreshColours();
}

bool CTextField::IsInButtonStrip(const POINTER_EVENT& Event) const {
  // In a field 200 wide, X from 178 to 200 counts, over the full height, so the target of a click
  // is wider than the picture.
  return IsWithin(Event, {mInner->GetWidth() - kButtonStripWidth, 0, mInner->GetWidth(), mInner->GetHeight()});
}

// Reaches a little below the picture, where the tip of the cursor tends to land.
bool CTextField::IsOverButton(const POINTER_EVENT& Event) const {
  const int Right = mInner->GetWidth() - kButtonGap;
  const int Middle = mInner->GetHeight() / 2;
  // In a field of 200 by 30 this covers X 186 to 195 and Y 11 to 25, while the picture ends at 20.
  return IsWithin(Event, {Right - kButtonSide, Middle - kButtonSide / 2, Right, Middle + kButtonSide});
}

void CTextField::OnClick(const POINTER_EVENT& Event) {
  if (IsEnabled() && IsInButtonStrip(Event))
    Request(TextFieldRequest::Remove);
}

void CTextField::OnOtherButton(const POINTER_EVENT& Event) {
  if (IsEnabled() && !IsInButtonStrip(Event))
    Request(TextFieldRequest::Edit);
}

void CTextField::OnHover(const POINTER_EVENT& Event) {
  if (IsEnabled() && IsOverButton(Event) != mOverButton) {
    mOverButton = !mOverButton;
    RefreshColours();
  }
  CButton::OnHover(Event);
}

void CTextField::OnPointerLeave(const POINTER_EVENT& Event) {
  mOverButton = false;
  CButton::OnPointerLeave(Event);
}

bool CTextField::OnKey(KeyAction Action) {
  if (Action == KeyAction::Enter)
    return true;
  const UINT16 Key = GetKeyScanCode();
  if (Key != SCAN_F4 && Key != SCAN_DELETE)
    return CWidget::OnKey(Action);
  // Both keys count as handled even when the field is disabled.
  if (IsEnabled())
    Request(Key == SCAN_F4 ? TextFieldRequest::Edit : TextFieldRequest::Remove);
  return true;
}

void CTextField::OnFocusLost() {
  mOverButton = false;
  CActivatableWidget::OnFocusLost();
}
