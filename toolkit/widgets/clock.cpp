/*
 * Shows the time, the date and the weekday with a small button beside them. A timer reads the
 * firmware's clock and refills the three labels, as does ApplyProperties once the labels have
 * their typeface and places. The button reports to the clock itself, which turns a commit into its
 * own activation, so pressing the button and activating the clock come to the same thing. SetState
 * passes the state on to the button, while RefreshColours recolours the labels.
 */
#include "toolkit/widgets/clock.h"

#include "engine/support/calendar.h"
#include "engine/support/hii_strings.h"
#include "platform/uefi/services.h"
#include "string_ids.h"
#include "toolkit/core/scale.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/value_format.h"

namespace {

// In design pixels.
constexpr int kTimeFontSize = 32;
constexpr int kDateFontSize = 12;
constexpr int kDateWidth = 70;
constexpr int kDateHeight = 15;
constexpr int kDateDrop = 4;
constexpr int kTimeWidth = 82;
constexpr int kTimeHeight = 36;
constexpr int kTimeRise = 2;
constexpr int kButtonSide = 18;
constexpr int kFocusBarHeight = 2;

// Indexed by GetDayOfWeek, which has to count from 0 for Sunday.
constexpr UINT16 kWeekdayNames[] = {STR_SUNDAY,   STR_MONDAY, STR_TUESDAY, STR_WEDNESDAY,
                                    STR_THURSDAY, STR_FRIDAY, STR_SATURDAY};

CTextLabel* NewClockLabel(CElement* Parent, int FontSize) {
  auto* Label = new CTextLabel(Parent);
  Label->SetFontSize(ScaleY(FontSize));
  // The font grows with the screen's height but the box with its width, and a digit must not drop to a second line.
  Label->SetWrapMode(WrapMode::OneLineAtCharacter);
  Label->GetElement()->SetTextColour(raster::kWhite);
  return Label;
}

// MiddleY is in screen pixels already; the other measures are design pixels and are scaled here.
void PlaceLabel(CTextLabel& Label, int X, int MiddleY, int Width, int Height) {
  Label.GetElement()->SetSize(ScaleX(Width), ScaleY(Height));
  Label.GetElement()->SetPosition(ScaleX(X), MiddleY - ScaleY(Height) / 2);
}

std::optional<Look> LookOfIcon(PropertyId Id) {
  if (Id == PropertyId::IconGuidNormal || Id == PropertyId::IconIdNormal)
    return Look::Normal;
  if (Id == PropertyId::IconGuidFocused || Id == PropertyId::IconIdFocused)
    return Look::Focused;
  return Id == PropertyId::IconGuidGrayed || Id == PropertyId::IconIdGrayed ? std::optional(Look::Grayed)
                                                                            : std::nullopt;
}

}  // namespace

CClock::CClock(CElement* Parent)
    : CActivatableWidget(Parent),
      mTimeLabel(NewClockLabel(mInner, kTimeFontSize)),
      mDateLabel(NewClockLabel(mInner, kDateFontSize)),
      mWeekdayLabel(NewClockLabel(mInner, kDateFontSize)),
      mClockButton(new CButton(mInner)) {
  SetFocusable(true);
  // The clock's own address serves as the item id, which the callback casts back, so the id must
  // stay a CClock pointer. Without an id the button would report no commit.
  mClockButton->SetItemId(this);
  mClockButton->SetCallback([](WidgetItemId Clock, const WIDGET_EVENT& Event, ItemValue&, CWidget&) {
    if (Event.Code == WidgetEventCode::Commit)
      static_cast<CClock*>(Clock)->Activate();
  });
  mClockButton->GetElement()->SetSize(ScaleX(kButtonSide), ScaleY(kButtonSide));
  // Right of the date and time columns, at 70 + 82 = 152 design pixels.
  mClockButton->GetElement()->SetX(ScaleX(kDateWidth + kTimeWidth));
  mTimer.Start(1, [this] { OnClockTick(); });
}

void CClock::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  ApplyIcons(Properties);
  for (CTextLabel* Label : {mTimeLabel, mDateLabel, mWeekdayLabel})
    Label->SetTypeface(mTypeface);
  PlaceLabels();
  OnClockTick();
}

// The button keeps one picture: the last that the list names.
void CClock::ApplyIcons(PropertyList Properties) {
  for (const PROPERTY_ITEM& Property : Properties) {
    if (const std::optional<Look> Which = LookOfIcon(Property.Id))
      mLooks[*Which].Icon.ShowOn(*mClockButton->GetElement());
  }
}

void CClock::PlaceLabels() {
  const int Height = GetElement()->GetHeight();
  // For a clock 60 high the middles are 15 for the date, 45 for the weekday and 30 for the time,
  // before the small drop and rise.
  PlaceLabel(*mDateLabel, 0, Height / 4 + ScaleY(kDateDrop), kDateWidth, kDateHeight);
  PlaceLabel(*mWeekdayLabel, 0, Height / 4 + Height / 2, kDateWidth, kDateHeight);
  PlaceLabel(*mTimeLabel, kDateWidth, Height / 2 - ScaleY(kTimeRise), kTimeWidth, kTimeHeight);
}

void CClock::OnClockTick() {
  EFI_TIME Now{};
  // If the firmware gives no time, the labels keep their last text.
  if (EFI_ERROR(gRT->GetTime(&Now, nullptr)))
    return;
  mDateLabel->SetText(FormatItemValue(ItemValue::Time(Now), ValueStyle::Date));
  mTimeLabel->SetText(FormatItemValue(ItemValue::Time(Now), ValueStyle::ShortTime));
  mWeekdayLabel->SetText(GetHiiText(kWeekdayNames[GetDayOfWeek(Now)]));
}

void CClock::SetState(WidgetState State) {
  CActivatableWidget::SetState(State);
  mClockButton->SetState(State);
}

void CClock::RefreshColours() {
  // Hover wins over focus, and a grayed clock gets no look of its own here.
  const Look Which = mHovered ? Look::Hover : mFocused ? Look::Focused : Look::Normal;
  for (CTextLabel* Label : {mTimeLabel, mDateLabel, mWeekdayLabel})
    ApplyTextColour(*Label->GetElement(), mLooks[Which].Text);
  GetElement()->MarkForRender();
}

// The accent text is also the hover look, so a bar under the date and time marks the keyboard's focus.
void CClock::Draw(raster::Canvas& Canvas) {
  CActivatableWidget::Draw(Canvas);
  if (!mFocused)
    return;
  const CElement& Element = *GetElement();
  const int Bar = ScaleY(kFocusBarHeight);
  // Covers the lowest pixels of the element and leaves out the button's column.
  const auto Area = raster::IntRect::FromSize(0, Element.GetHeight() - Bar, ScaleX(kDateWidth + kTimeWidth), Bar);
  // Takes the focused colour even while hovering colours the text.
  Canvas.DrawRect(raster::ToRect(Area), {.Colour = mLooks[Look::Focused].Text});
}

CElement* CClock::GetContentElement() {
  return mDateLabel->GetElement();
}
