/*
 * Runs a push button whose title sits in a frame that shows the look's picture, with an optional
 * icon. Properties set the sizes and modes; SetText formats the value, and LayoutTitle hands it to
 * the layout for the icon's placement, which shows the title first and then works out sizes and
 * positions from the label's resulting size. RefreshColours gives the frame, title and icon the
 * current look, and runs after changes of focus, chain mark and activation. Activate reports a
 * commit to the owner, and in one mode gaining the focus is enough to cause it.
 */
#include "toolkit/widgets/button.h"

#include "toolkit/widgets/value_format.h"

namespace {

constexpr int kEdgeGap = 2;
constexpr int kIconGap = 5;  // from the left edge to the second part, less the first part's width
// For an icon 20 wide on the left and a title of 60, the button is 89 wide: icon from 2 to 22,
// title from 25 to 85, and 4 left over.
constexpr int kSidePadding = kIconGap + 2 * kEdgeGap;
constexpr int kGrowthPadding = 4;
constexpr UINT8 kMarkedAlpha = 0x14;

int Centred(int Length, int Within) {
  return Within / 2 - Length / 2;
}

}  // namespace

CButton::CButton(CElement* Parent)
    : CActivatableWidget(Parent),
      mIcon(new CElement(mInner)),
      mFrame(new CElement(mInner)),
      mTitle(NewWidgetLabel(mFrame, TextAlignment::Centre)) {
  TitleElement().SetAutoSizeBoth(true);
  SetFocusable(true);
}

void CButton::ApplyProperties(PropertyList Properties) {
  CActivatableWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties)
    ApplyOwnProperty(Property);

  ApplyFont(*mTitle);
  AdoptElementBackground();
  // Waits until the list has been read, because TextX may stand anywhere in it: the title gets the
  // width that its X leaves.
  TitleElement().SetSize(GetElement()->GetWidth() - TitleElement().GetX(), GetElement()->GetHeight());
}

void CButton::ApplyOwnProperty(const PROPERTY_ITEM& Property) {
  using enum PropertyId;
  CElement& Title = TitleElement();
  switch (Property.Id) {
    case TextAlign: Title.SetHAlign(Property.As<Alignment>()); break;
    case TextVAlign: Title.SetVAlign(Property.As<Alignment>()); break;
    case TextX: Title.SetX(Property.Int()); break;
    case AutoSizeBoth: Title.SetAutoSizeBoth(Property.Flag()); break;
    case AutoSizeTitle: mFitsTitle = Property.Flag(); break;
    case TitlePadding: mTitlePadding = Property.Int(); break;
    case IconSize: mIcon->SetSize(Property.Int(), Property.Int()); break;
    case IconPlace: mPlacement = Property.As<IconPlacement>(); break;
    case ActivateOnFocus: mActivateOnFocus = Property.Flag(); break;
    case TitleBackground: mTitleBackground = Property.Colour(); break;
    case FocusedTitleBackground: mFocusedTitleBackground = Property.Colour(); break;
    case NotifyUnfocusable: mNotifyUnfocusable = Property.Flag(); break;
    case HoverNotify: mHoverNotify = Property.Flag(); break;
    case ButtonWidth:
      // Kept apart from the element's width, which may shrink to the title while this stays the
      // room a title is laid out in.
      mButtonWidth = Property.Int();
      GetElement()->SetWidth(mButtonWidth);
      break;
    case AutoSizeHeight:
      Title.SetAutoSizeBoth(false);
      mFrame->SetAutoSizeHeight(true);
      break;
    case WrapTitle:
      Title.SetAutoSizeBoth(false);
      Title.SetAutoSizeHeight(true);
      break;
    case TitleLines: mTitleLines = static_cast<size_t>(Property.Int()); break;
    default: break;
  }
}

void CButton::SetText(ItemValue Value) {
  CActivatableWidget::SetText(std::move(Value));
  // Value has been moved from, so the stored mValue is read; without a value no title is laid out.
  if (mValue.HasValue())
    LayoutTitle(FormatItemValue(mValue, mValueStyle));
}

void CButton::LayoutTitle(std::u16string_view Title) {
  switch (mPlacement) {
    case IconPlacement::Left:
    case IconPlacement::Right: return LayOutIconBeside(Title);
    case IconPlacement::Above: return LayOutIconAbove(Title);
    default: return LayOutWithoutIcon(Title);
  }
}

void CButton::ShowTitle(std::u16string_view Title) {
  if (mTitleLines > 0)
    mTitle->SetShortenedText(Title, mTitleLines);
  else
    mTitle->SetText(Title);
}

// One look with an icon is enough, so the layout stays the same when the look changes.
bool CButton::HasIcon() const {
  for (const LOOK_STYLE& Style : mLooks.Items) {
    if (Style.Icon.IsSet())
      return true;
  }
  return false;
}

void CButton::LayOutWithoutIcon(std::u16string_view Title) {
  CElement& Element = *GetElement();
  CElement& Label = TitleElement();
  if (mFitsTitle) {
    // The label gets the full room before the title is set, and its width is read back afterwards.
    // A resulting 60 with a padding of 10 makes the button 80 wide.
    Label.SetWidth(mButtonWidth);
    ShowTitle(Title);
    Element.SetWidth(Label.GetWidth() + 2 * mTitlePadding);
    Label.SetX(mTitlePadding);
    return;
  }
  ShowTitle(Title);
  // Grows the button but does not shrink it: a title 40 high in a button of 30 makes it 44.
  if (Element.GetAutoSizeHeight() && Label.GetHeight() > Element.GetHeight())
    Element.SetHeight(Label.GetHeight() + kGrowthPadding);
}

void CButton::LayOutIconBeside(std::u16string_view Title) {
  CElement& Element = *GetElement();
  CElement& Label = TitleElement();
  const int IconWidth = mIcon->GetWidth();
  const int Room = mFitsTitle ? mButtonWidth : Element.GetWidth() - IconWidth - kIconGap;
  mFrame->SetWidth(Room);
  Label.SetWidth(Room);
  ShowTitle(Title);

  const int TitleWidth = Label.GetWidth();
  if (!HasIcon())
    return Element.SetWidth(TitleWidth);
  if (mFitsTitle)
    Element.SetWidth(IconWidth + TitleWidth + kSidePadding);

  const bool IconFirst = mPlacement == IconPlacement::Left;
  // Has to follow the element's own SetWidth, because OnWidthChanged stretches mFrame to the full
  // inner width.
  mFrame->SetWidth(TitleWidth);
  mFrame->SetX(IconFirst ? IconWidth + kIconGap : kEdgeGap);
  mIcon->SetX(IconFirst ? kEdgeGap : TitleWidth + kIconGap);
  Label.SetY(Centred(Label.GetHeight(), Element.GetHeight()));
  if (mIcon->GetHeight() < Element.GetHeight())
    mIcon->SetY(Centred(mIcon->GetHeight(), Element.GetHeight()));
}

void CButton::LayOutIconAbove(std::u16string_view Title) {
  CElement& Label = TitleElement();
  Label.SetWidth(mButtonWidth);
  ShowTitle(Title);
  if (!HasIcon())
    return;

  // The button is sized before mFrame, since the size handlers would overwrite the frame's size.
  // An icon 48 high over a title of 20 makes the button 68 high.
  GetElement()->SetSize(mButtonWidth, mIcon->GetHeight() + Label.GetHeight());
  mIcon->SetPosition(Centred(mIcon->GetWidth(), mButtonWidth), 0);
  mFrame->SetPosition(0, mIcon->GetHeight());
  mFrame->SetSize(mButtonWidth, Label.GetHeight());
  Label.SetPosition(Centred(Label.GetWidth(), mButtonWidth), 0);
}

void CButton::OnWidthChanged() {
  CActivatableWidget::OnWidthChanged();
  mFrame->SetWidth(mInner->GetWidth());
}

void CButton::OnHeightChanged() {
  CActivatableWidget::OnHeightChanged();
  mFrame->SetHeight(mInner->GetHeight());
}

void CButton::RefreshColours() {
  CActivatableWidget::RefreshColours();
  // A button that is marked but otherwise at rest borrows the focused look, with a paler
  // background.
  const bool MarkedOnly = mChainMarked && CurrentLook() == Look::Normal;
  const Look Which = MarkedOnly ? Look::Focused : CurrentLook();

  ShowBackdrop(Which, MarkedOnly);
  ApplyTextColour(TitleElement(), MarkedOnly ? mMarkedTextColour : mLooks[Which].Text);
  if (Which == Look::Normal || Which == Look::Hover)
    TitleElement().SetBackgroundColour(mTitleBackground);
  else if (Which != Look::Grayed)
    ApplyBackground(TitleElement(), mFocusedTitleBackground);
  if (mPlacement != IconPlacement::None)
    mLooks[Which].Icon.ShowOn(*mIcon);
}

// A look without a picture shows its background colour, behind the picture of the button at rest.
void CButton::ShowBackdrop(Look Which, bool MarkedOnly) {
  const LOOK_STYLE& Style = mLooks[Which];
  const bool KeepsFocusPicture = Which != Look::Grayed && (mFocused || mChainMarked);
  // Tries the look's own picture, then the focused one while focus or mark lasts, then the one at
  // rest, and stops at the first that GiveTo accepts. With none, the frame shows no picture.
  mFrame->SetShowBackgroundImage(Style.Image.GiveTo(*mFrame) ||
                                 (KeepsFocusPicture && mLooks[Look::Focused].Image.GiveTo(*mFrame)) ||
                                 mLooks[Look::Normal].Image.GiveTo(*mFrame));
  // A look with no picture and a zero background leaves the colour as it was.
  if (Style.Image.IsSet() || Which == Look::Normal)
    GetElement()->SetBackgroundColour(mLooks[Look::Normal].Background);
  else if (Style.Background != 0)
    GetElement()->SetBackgroundColour(MarkedOnly ? raster::WithAlpha(Style.Background, kMarkedAlpha)
                                                 : Style.Background);
}

void CButton::Activate() {
  // The owner may drop the button while handling the commit, and RefreshColours still needs it.
  const auto Guard = KeepAlive();
  FireClick();
  RefreshColours();
}

void CButton::FireClick() {
  NotifyPointerLeft();  // so that the owner takes its tooltip down
  if (GetItemId() && (GetElement()->GetFocusable() || mNotifyUnfocusable))
    Report(WidgetEventCode::Commit);
}

void CButton::NotifyPointerLeft() {
  if (mHoverNotify)
    Notify(WidgetEventCode::PointerLeft, ItemValue::Number(1));
}

void CButton::OnClick(const POINTER_EVENT& Event) {
  // The click has already brought the focus, and with it the activation.
  if (!mActivateOnFocus)
    CActivatableWidget::OnClick(Event);
}

void CButton::OnPointerEntered(const POINTER_EVENT& Event) {
  CController::OnHover(Event);
  if (mHoverNotify)
    Notify(WidgetEventCode::PointerEntered, ItemValue::Number(0));
}

void CButton::OnPointerLeft(const POINTER_EVENT& Event) {
  CController::OnPointerLeave(Event);
  NotifyPointerLeft();
}

void CButton::OnFocusGained() {
  CWidget::OnFocusGained();
  // When focus activates, the commit takes the place of the FocusGained notice, and a disabled
  // button sends neither.
  if (!mActivateOnFocus)
    Notify(WidgetEventCode::FocusGained, ItemValue::Number(1));
  else if (IsEnabled())
    Activate();
  RefreshColours();
}

void CButton::OnFocusLost() {
  CWidget::OnFocusLost();
  mHovered = false;
  NotifyPointerLeft();
  Notify(WidgetEventCode::FocusLost, ItemValue::Number(0));
  RefreshColours();
}

void CButton::OnChainMarkChanged() {
  CActivatableWidget::OnChainMarkChanged();
  RefreshColours();
}
