#include "toolkit/widgets/widget.h"

#include "toolkit/containers/axis.h"
#include "toolkit/core/screen.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/overlay/cursor_sprite.h"
#include "toolkit/text/text_label.h"

namespace {

constexpr int kBoxInset = 3;
constexpr UINT32 kSlideMs = 100;
constexpr raster::Argb kHighlight = 0xFF1CECFE;
constexpr raster::Argb kFaintWhite = 0x33FFFFFF;

std::optional<EventId> NavigationEventFor(KeyAction Action) {
  switch (Action) {
    case KeyAction::Left: return EventId::KeyLeft;
    case KeyAction::Right: return EventId::KeyRight;
    case KeyAction::Up: return EventId::KeyUp;
    case KeyAction::Down: return EventId::KeyDown;
    case KeyAction::PageUp: return EventId::KeyPageUp;
    case KeyAction::PageDown: return EventId::KeyPageDown;
    case KeyAction::Tab: return EventId::KeyTab;
    case KeyAction::Home: return EventId::KeyHome;
    case KeyAction::End: return EventId::KeyEnd;
    default: return std::nullopt;
  }
}

void ShowCursor(CursorShape Shape) {
  if (CCursorSprite* Cursor = GetScreenController().GetCursor())
    Cursor->SetShape(Shape);
}

// Where the content goes to line the child up with the edge, short of showing anything beyond the content's ends.
int ScrollDestination(const CElement& Content, const CElement& Child, const CElement& View, int Offset, AXIS Axis,
                      ScrollEdge Edge) {
  const int Distance = Edge == ScrollEdge::Near ? Axis.NearEdge(View) + Offset - Axis.NearEdge(Child)
                                                : Axis.FarEdge(View) - Offset - Axis.FarEdge(Child);
  return LIMITS{Axis.Size(View) - Axis.Size(Content), 0}.Clamp(Axis.Position(Content) + Distance);
}

}  // namespace

CWidget::CWidget(CElement* Parent) : CControl(Parent), mSlideAnimation(kSlideMs, EaseInCubic) {
  SetMargins(0, 0);
  mFillColour = mBorderColour = raster::kTransparent;
  mCornerRadius = 0;
  mInset = kBoxInset;
  SetBoxDrawn(false);
  GetElement()->SetHitTestable(true);

  mLooks[Look::Normal] = {.Text = kDefaultTextColour, .Border = raster::kWhite, .Fill = kFaintWhite};
  mLooks[Look::Focused] = mLooks[Look::Hover] = {.Border = kHighlight, .Fill = kFaintWhite};
  mLooks[Look::Grayed] = {.Fill = 0x0CFFFFFF};
  mSlideAnimation.OnStep = [this](double Progress) { OnMoveAnimationStep(Progress); };
}

void CWidget::SetState(WidgetState State) {
  KeepState(State);
  GetElement()->SetVisible(State != WidgetState::Hidden);
}

void CWidget::KeepState(WidgetState State) {
  mState = State;
  GetElement()->SetNormalState(State == WidgetState::Normal);
}

void CWidget::RegisterFocusable() {
  if (GetElement()->GetFocusable())
    AddFocusElement(GetElement(), IsEnabled());
}

Look CWidget::CurrentLook() const {
  if (mState == WidgetState::Grayed || mForcedGrayed)
    return Look::Grayed;
  if (mHovered)
    return mFocused ? Look::HoverFocused : Look::Hover;
  return mFocused ? Look::Focused : Look::Normal;
}

void CWidget::RefreshColours() {
  const LOOK_STYLE& Current = mLooks[CurrentLook()];
  SetBoxColours(Current.Border ? Current.Border : mBorderColour, Current.Fill ? Current.Fill : mFillColour);
}

void CWidget::SetFont(const std::optional<EFI_GUID>& Typeface, int Size) {
  mTypeface = Typeface;
  mFontSize = Size;
}

void CWidget::ApplyFont(CTextLabel& Label) const {
  if (mTypeface)
    Label.SetTypeface(*mTypeface);
  if (mFontSize != 0)
    Label.SetFontSize(mFontSize);
}

void CWidget::AdoptElementBackground() {
  if (mLooks[Look::Normal].Background == 0)
    mLooks[Look::Normal].Background = GetElement()->GetBackgroundColour();
}

void CWidget::OnHover(const POINTER_EVENT&) {
  if (std::exchange(mHovered, true))
    return;
  GetElement()->PostEventToAncestor(EventId::HoverEnter);
  if (CanNotify())
    ShowCursor(CursorShape::Hand);
}

void CWidget::OnPointerLeave(const POINTER_EVENT&) {
  mHovered = false;
  GetElement()->PostEventToAncestor(EventId::HoverLeave);
  if (CanNotify())
    ShowCursor(CursorShape::Arrow);
}

bool CWidget::OnKey(KeyAction Action) {
  const auto Event = NavigationEventFor(Action);
  if (Event)
    GetElement()->PostEventToAncestor(*Event);
  return Event.has_value();
}

void CWidget::OnFocusGained() {
  mFocused = true;
  gLastFocusedElement = GetElement();
  GetElement()->PostEventToAncestor(EventId::FocusGained);
}

void CWidget::OnFocusLost() {
  mFocused = false;
  GetElement()->PostEventToAncestor(EventId::FocusLost);
}

void CWidget::OnEvent(EventId Id) {
  if (Id == EventId::ScrollFocusIntoView || Id == EventId::FocusGained || Id == EventId::FocusLost)
    GetElement()->PostEventToAncestor(Id);
}

CHAR16 CWidget::GetKeyChar() {
  return GetInputManager().GetKeyData().Key.UnicodeChar;
}

UINT16 CWidget::GetKeyScanCode() {
  return GetInputManager().GetKeyData().Key.ScanCode;
}

ItemValue CWidget::Report(WIDGET_EVENT Event, ItemValue Value) {
  if (mCallback) {
    const auto Guard = KeepAlive();
    mCallback(mItemId, Event, Value, *this);
  }
  return Value;
}

void CWidget::Notify(WIDGET_EVENT Event, ItemValue Value) {
  if (CanNotify())
    Report(Event, std::move(Value));
}

void CWidget::AnimateScrollToChild(CElement& Content, const CElement& Child, const CElement& View, int Offset,
                                   ListDirection Axis, ScrollEdge Edge) {
  mSlide = {&Content, Content.GetX(), Content.GetY(), Content.GetX(), Content.GetY()};
  (Axis == ListDirection::Vertical ? mSlide.ToY : mSlide.ToX) =
      ScrollDestination(Content, Child, View, Offset, {Axis}, Edge);
  mSlideAnimation.Start();
}

void CWidget::ScrollListToChild(CElement& Content, const CElement& Child, const CElement& View, int Offset,
                                ScrollEdge Edge) {
  mSlideAnimation.Stop();
  Content.SetY(ScrollDestination(Content, Child, View, Offset, kVerticalAxis, Edge));
}

void CWidget::FinishScrollAnimation() {
  if (!mSlideAnimation.IsRunning())
    return;
  mSlideAnimation.Stop();
  OnMoveAnimationStep(1);
}

void CWidget::OnMoveAnimationStep(double Progress) {
  if (mSlide.Element) {
    mSlide.Element->SetPosition(Interpolate(mSlide.FromX, mSlide.ToX, Progress),
                                Interpolate(mSlide.FromY, mSlide.ToY, Progress));
  }
}
