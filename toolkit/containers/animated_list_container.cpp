#include "toolkit/containers/animated_list_container.h"

#include "toolkit/input/focus.h"

namespace {

constexpr UINT32 kSlideMs = 700;
constexpr int kCornerSize = 20;

}  // namespace

CAnimatedListContainer::CAnimatedListContainer(CElement* Parent)
    : CPanelContainer(Parent), mLayout(new CListLayout), mSlideClock(kSlideMs, EaseInCubic) {
  mContent->SetVisible(false);
  mContent->SetLayoutObject(mLayout);
  mSlideClock.OnStep = [this](double Progress) { OnSlideStep(Progress); };
  mSlideClock.OnFinished = [this] { OnSlideFinished(); };
}

void CAnimatedListContainer::ApplyProperties(PropertyList Properties) {
  CWidget::ApplyProperties(Properties);
  if (mLayoutParameters.Direction) {
    mLayout->Axis = {*mLayoutParameters.Direction};
    mLayout->Start = mLayout->Axis.Scale(mLayoutParameters.ListStart);
    mLayout->Spacing = mLayout->Axis.Scale(mLayoutParameters.ListSpacing);
    mContent->RunLayoutObject();
  }
  mLooks[Look::Normal].Image.ShowOn(*mContent);
}

void CAnimatedListContainer::OnHover(const POINTER_EVENT& Event) {
  const bool InCorner = Event.X >= GetElement()->GetWidth() - kCornerSize && Event.Y <= kCornerSize;
  if (InCorner && !mOpen && !mSlideClock.IsRunning())
    Slide(true);
}

void CAnimatedListContainer::OnPointerLeave(const POINTER_EVENT& Event) {
  const int Offset = Event.Target ? GetElement()->XOffsetTo(*Event.Target) : 0;
  if (Event.X + Offset < 0 && mOpen && !mSlideClock.IsRunning())
    Slide(false);
}

void CAnimatedListContainer::Slide(bool Open) {
  if (!mHomeX)
    mHomeX = GetElement()->GetX();
  mOpen = Open;
  RegisterRows(Open);
  OnSlideStep(0);
  mContent->SetVisible(true);
  mSlideClock.Start();
}

void CAnimatedListContainer::RegisterRows(bool Enabled) {
  for (CElement& Row : mContent->Children())
    AddFocusElement(&Row, Enabled);
}

void CAnimatedListContainer::OnSlideStep(double Progress) {
  const int Away = *mHomeX + GetElement()->GetWidth();
  GetElement()->SetX(mOpen ? Interpolate(Away, *mHomeX, Progress) : Interpolate(*mHomeX, Away, Progress));
}

// A closed panel waits at home with only its content hidden, so that the pointer can still find its corner.
void CAnimatedListContainer::OnSlideFinished() {
  mContent->SetVisible(mOpen);
  GetElement()->SetX(*mHomeX);
}

bool CAnimatedListContainer::OnKey(KeyAction Action) {
  if (Action != KeyAction::Up && Action != KeyAction::Down)
    return false;
  FocusNeighbour(*HeadingOf(Action), false);
  return true;
}

void CAnimatedListContainer::OnEvent(EventId Id) {
  if (Id == EventId::FocusGained)
    RecordFocusPath();
  else if (!OnKey(ActionOf(Id)))
    PostUp(Id);
}
