#include "toolkit/containers/page_container.h"

#include "toolkit/application.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/core/screen.h"
#include "toolkit/input/focus.h"

namespace {

constexpr UINT32 kTransitionMs = 400;

enum class ArrowRule { Move, Ignore, PostUp };
enum class EndRule { Wrap, PostUp, Stop };

struct NAVIGATION_RULES {
  ArrowRule Up;
  ArrowRule Down;
  EndRule AtEnd;
  bool TabCycles = false;
};

NAVIGATION_RULES RulesFor(PageNavigation Mode, bool TopLevel) {
  switch (Mode) {
    case PageNavigation::Wrap: return {ArrowRule::Move, ArrowRule::Move, EndRule::Wrap};
    case PageNavigation::WrapIfTopLevel:
      return {ArrowRule::Move, ArrowRule::Move, TopLevel ? EndRule::Wrap : EndRule::PostUp};
    case PageNavigation::LeaveByDown: return {ArrowRule::Ignore, ArrowRule::PostUp, EndRule::Wrap};
    case PageNavigation::LeaveByUp: return {ArrowRule::PostUp, ArrowRule::Ignore, EndRule::Wrap};
    case PageNavigation::LeaveByUpOrDown: return {ArrowRule::PostUp, ArrowRule::PostUp, EndRule::Wrap};
    case PageNavigation::SidewaysOnly:
      return {ArrowRule::Ignore, ArrowRule::Ignore, TopLevel ? EndRule::Wrap : EndRule::Stop};
    default: return {ArrowRule::Ignore, ArrowRule::Ignore, EndRule::PostUp, true};
  }
}

// Lets the list that holds the element scroll to its end. A page would only start the search again.
void OfferEndToLists(const CElement& Element) {
  for (Ref<CElement> Ancestor = Element.GetParent(); Ancestor; Ancestor = Ancestor->GetParent()) {
    if (!Ancestor->GetControllerAs<CPageContainer>() && Ancestor->OnKey(KeyAction::End))
      return;
  }
}

}  // namespace

CPageContainer::CPageContainer(CElement* Parent) : CContainer(Parent), mTransitionClock(kTransitionMs, EaseInCubic) {
  SetClassTag(kClassTag);
  mTransitionClock.OnStep = [this](double Progress) { OnSlideStep(Progress); };
  mTransitionClock.OnFinished = [this] { OnSlideFinished(); };
}

CPageContainer::~CPageContainer() {
  if (mTransitionClock.IsRunning())
    gTransitionIdle = true;
}

void CPageContainer::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties) {
    switch (Property.Id) {
      case PropertyId::Navigation: mNavigation = Property.As<PageNavigation>(); break;
      case PropertyId::TimerTicks: mTimer.Start(Property.As<UINT32>(), [this] { OnTimer(0); }); break;
      case PropertyId::ClipChildren: GetElement()->SetClipChildren(true); break;
      default: break;
    }
  }
}

void CPageContainer::OnTimer(UINT32) {
  Report(WidgetEventCode::Tick);
}

bool CPageContainer::OnKey(KeyAction Action) {
  return MoveInFocusList(Action) || Report(Action, ItemValue::Number(0)).AsNumber() != 0;
}

// For keys that the focused widget did not turn into events, and for a page on which nothing has the focus.
bool CPageContainer::MoveInFocusList(KeyAction Action) {
  if (Action == KeyAction::Home) {
    FocusFirstElement();
    return true;
  }
  if (Action == KeyAction::End) {
    const Ref<CElement> Last = FindFocusElement(FocusQuery::LastEnabled);
    if (!Last)
      return false;
    SetFocusElement(Last);
    OfferEndToLists(*Last);
    return true;
  }

  const std::optional<Heading> Direction = Action == KeyAction::Tab ? Heading::Forward : HeadingOf(Action);
  if (!Direction)
    return false;
  const bool Forward = Direction == Heading::Forward;
  CElement* Target = FindFocusElement(Forward ? FocusQuery::Next : FocusQuery::Previous);
  if (!Target)
    Target = FindFocusElement(Forward ? FocusQuery::FirstEnabled : FocusQuery::LastEnabled);
  SetFocusElement(Target);
  return Target != nullptr;
}

bool CPageContainer::IsTopLevel() const {
  const CElement* Ancestor = GetElement()->GetParent();
  while (Ancestor && !Ancestor->GetController())
    Ancestor = Ancestor->GetParent();
  return !Ancestor || Ancestor == GetScreenController().GetPageLayer();
}

void CPageContainer::OnEvent(EventId Id) {
  if (!GetElement()->GetParent())
    return;
  if (mNavigation == PageNavigation::PassAll) {
    PostUp(Id);
  } else if (const std::optional<Heading> Direction = HeadingOf(ActionOf(Id))) {
    Navigate(Id, *Direction);
  } else if (Id == EventId::KeyTab && (IsTopLevel() || RulesFor(mNavigation, false).TabCycles)) {
    // Above a screen there is no one to hand Tab to, so it moves on as the arrows do.
    FocusNeighbour(Heading::Forward, true);
  } else if (Id == EventId::KeyTab) {
    PostUp(Id);
  } else if (Id == EventId::FocusGained) {
    RecordFocusPath();
  } else if (Id == EventId::DropDownClosed) {
    GetElement()->MarkForRender();
    PostUp(Id);
  }
}

void CPageContainer::Navigate(EventId Id, Heading Direction) {
  const NAVIGATION_RULES Rules = RulesFor(mNavigation, IsTopLevel());
  const ArrowRule Rule = Id == EventId::KeyUp ? Rules.Up : Id == EventId::KeyDown ? Rules.Down : ArrowRule::Move;
  if (Rule == ArrowRule::Ignore)
    return;
  if (Rule == ArrowRule::PostUp ||
      (!FocusNeighbour(Direction, Rules.AtEnd == EndRule::Wrap) && Rules.AtEnd == EndRule::PostUp))
    PostUp(Id);
}

void CPageContainer::StartTransition(Transition Kind) {
  CElement& Element = *GetElement();
  if (!mRest)
    mRest = {Element.GetX(), Element.GetY()};
  if (mTransitionClock.IsRunning()) {
    Element.SetAlpha(raster::kOpaque);
    Element.SetPosition(mRest->X, mRest->Y);
  }
  mTransition = Kind;
  // A hidden page takes its first place before it shows, so that its resting place is not drawn in between.
  OnSlideStep(0);
  if (!Element.GetVisible())
    Element.SetVisible(true);
  mTransitionClock.Start();
  gTransitionIdle = false;
}

void CPageContainer::SetState(WidgetState State) {
  if (State == WidgetState::Hidden && mTransition == Transition::FadeOut && mTransitionClock.IsRunning())
    KeepState(State);
  else
    CWidget::SetState(State);
}

void CPageContainer::FinishSlide() {
  if (!mTransitionClock.IsRunning())
    return;
  mTransitionClock.Stop();
  OnSlideFinished();
}

void CPageContainer::OnSlideStep(double Progress) {
  CElement& Element = *GetElement();
  if (mTransition == Transition::FadeOut)
    Element.SetAlpha(static_cast<UINT8>(Interpolate(raster::kOpaque, 0, Progress)));
  else
    Element.SetPosition(Interpolate(mRest->X + Element.GetWidth(), mRest->X, Progress), mRest->Y);
}

void CPageContainer::OnSlideFinished() {
  CElement& Element = *GetElement();
  if (mTransition == Transition::FadeOut) {
    Element.SetVisible(false);
    Element.SetAlpha(raster::kOpaque);
  } else {
    Element.SetPosition(mRest->X, mRest->Y);
  }
  gTransitionIdle = true;
}

void CAnimatedPageContainer::OnEvent(EventId Id) {
  if (Id == EventId::FocusGained)
    RecordFocusPath();
  else if (const std::optional<Heading> Direction = Id == EventId::KeyTab ? Heading::Forward : HeadingOf(ActionOf(Id)))
    FocusNeighbour(*Direction, true);
}

CQiroSetupPageContainer::CQiroSetupPageContainer(CElement* Parent) : CPageContainer(Parent) {
  SetClassTag(kClassTag);
}

void CQiroSetupPageContainer::OnEvent(EventId Id) {
  if (!GetElement()->GetParent())
    return;
  if (Id == EventId::KeyLeft || Id == EventId::KeyRight) {
    DriveTabBar(ActionOf(Id));
  } else if (Id == EventId::KeyTab) {
    PostUp(Id);
  } else if (Id == EventId::FocusGained) {
    RecordFocusPath();
    ReportFocusedItem();
  }
}

void CQiroSetupPageContainer::DriveTabBar(KeyAction Action) {
  for (CElement& Child : GetElement()->Children()) {
    if (Child.GetControllerAs<CHorizontalListContainer>()) {
      Child.OnKey(Action);
      return;
    }
  }
}

void CQiroSetupPageContainer::ReportFocusedItem() {
  const CElement* Focused = GetElement()->GetLink();
  if (!Focused || !Focused->GetControllerAs<CPageContainer>())
    return;
  while (Focused->GetLink())
    Focused = Focused->GetLink();
  if (const CWidget* Widget = Focused->GetController()->AsWidget())
    Report(WidgetEventCode::PageFocused, ItemValue::Item(Widget->GetItemId()));
}
