#include "toolkit/input/pointer_dispatcher.h"

#include <cstdlib>

#include "toolkit/input/focus.h"
#include "toolkit/input/input_manager.h"

namespace {

// How far from its press a release may lie and still be a click.
constexpr int kClickSlack = 20;

POINTER_EVENT EventFor(const CElement& Element, int X, int Y, CElement* Target) {
  return {X - Element.GetAbsX(), Y - Element.GetAbsY(), Target};
}

Ref<CElement> Take(Weak<CElement>& Element) {
  return std::exchange(Element, nullptr).Get();
}

}  // namespace

CPointerDispatcher::CPointerDispatcher() {
  GetInputManager().PointerListeners.Add(this);
}

void CPointerDispatcher::PushRoot(CElement* Root) {
  mRoots.emplace_back(Root);
}

void CPointerDispatcher::PopRoot() {
  if (!mRoots.empty())
    mRoots.pop_back();
}

CElement* CPointerDispatcher::ActiveRoot() const {
  return mRoots.empty() ? nullptr : mRoots.back().Get();
}

Ref<CElement> CPointerDispatcher::Hit(int X, int Y) const {
  CElement* Root = ActiveRoot();
  return Root ? Root->HitTest(X, Y, true) : nullptr;
}

void CPointerDispatcher::OnMove(int X, int Y) {
  mPress.reset();
  if (!ActiveRoot())
    return;
  const Ref<CElement> Target = Hit(X, Y);
  if (mHover && mHover != Target.Get()) {
    const Ref<CElement> Left = Take(mHover);
    Left->OnPointerLeave(EventFor(*Left, X, Y, Left));
  }
  if (mPressed) {
    mPressed->OnDrag(EventFor(*mPressed, X, Y, Target));
  } else if (Target) {
    mHover = Target.Get();
    Target->OnHover(EventFor(*Target, X, Y, Target));
  }
}

void CPointerDispatcher::OnLeftDown(int X, int Y) {
  const Ref<CElement> Target = Hit(X, Y);
  if (!Target)
    return;
  mPressed = Target.Get();
  mPress = {X, Y};
  Target->OnPointerDown(EventFor(*Target, X, Y, Target));
}

// Each step runs a handler that may destroy the released element, and then the remaining steps have nothing to act on.
void CPointerDispatcher::OnLeftUp(int X, int Y) {
  const std::optional<POSITION> Press = std::exchange(mPress, std::nullopt);
  const Weak<CElement> Released = std::exchange(mPressed, nullptr);
  if (!Released || !ActiveRoot())
    return;
  const Ref<CElement> Target = Hit(X, Y);
  CElement* Focused = FindFocusElement(FocusQuery::Current);
  const bool FocusIsElsewhere = Focused && Focused != Released;

  if (FocusIsElsewhere && Target)
    Focused->OnPressElsewhere(EventFor(*Target, X, Y, Target));
  if (Released)
    Released->OnPointerUp(EventFor(*Released, X, Y, Target));
  if (!Press || std::abs(X - Press->X) > kClickSlack || std::abs(Y - Press->Y) > kClickSlack)
    return;
  if (FocusIsElsewhere)
    SetFocusElement(Released);
  if (const CElement* Root = ActiveRoot(); Root && Root->Contains(Released))
    Released->OnClick(EventFor(*Released, X, Y, Target));
}

// No element acts on the right button, but holding it drags.
void CPointerDispatcher::OnRightDown(int X, int Y) {
  mPressed = Hit(X, Y).Get();
}

void CPointerDispatcher::OnRightUp(int, int) {
  mPressed = nullptr;
}

void CPointerDispatcher::OnOtherButton(int X, int Y) {
  if (const Ref<CElement> Target = Hit(X, Y))
    Target->OnOtherButton(EventFor(*Target, X, Y, Target));
}

void CPointerDispatcher::CancelPress() {
  mPress.reset();
  OnLeftUp(0, 0);
}

CPointerDispatcher& GetPointerDispatcher() {
  static CPointerDispatcher& Instance = *new CPointerDispatcher;
  return Instance;
}
