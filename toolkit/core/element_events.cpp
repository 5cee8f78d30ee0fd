// How events, keys and the pointer find an element and reach its controller.
#include "toolkit/core/element.h"

CElement* CElement::HitTest(int ScreenX, int ScreenY, bool Filter) {
  const bool Inside = ContainsPoint(ScreenX, ScreenY);
  if (!mVisible || (mClipChildren && !Inside))
    return nullptr;
  for (CElement* Child = mLastChild; Child; Child = Child->mPrevSibling) {
    CElement* Hit = Child->HitTest(ScreenX, ScreenY, Filter);
    if (Hit && (!Filter || Hit->mHitTestable))
      return Hit;
  }
  return Inside ? this : nullptr;
}

CElement* CElement::FindFocusable(CElement* Start, CElement* CElement::*Step, CElement* CElement::*Descent) {
  for (CElement* Element = Start; Element; Element = Element->*Step) {
    if (!Element->mVisible)
      continue;
    if (Element->mController && Element->mFocusable && Element->mNormalState)
      return Element;
    if (CElement* Found = FindFocusable(Element->mLink, Step, Descent))
      return Found;
    if (CElement* Found = FindFocusable(Element->*Descent, Step, Descent))
      return Found;
  }
  return nullptr;
}

CElement* CElement::NextFocusable(CElement* Start) {
  return FindFocusable(Start, &CElement::mNextSibling, &CElement::mFirstChild);
}

CElement* CElement::PrevFocusable(CElement* Start) {
  return FindFocusable(Start, &CElement::mPrevSibling, &CElement::mLastChild);
}

void CElement::UpdateChainMark() {
  if (!mChainMarkEnabled)
    return;
  if (mChainMarked)
    mChainMarked->SetChainMarkOn(false);
  CElement* Last = mLink;
  while (Last && Last->mLink)
    Last = Last->mLink;
  mChainMarked = Last;
  if (Last)
    Last->SetChainMarkOn(true);
}

void CElement::SetChainMarkOn(bool On) {
  mChainMarkOn = On;
  if (mController)
    mController->OnChainMarkChanged();
}

void CElement::PostEvent(EventId Id) {
  if (const Ref<CElement> Guard = this; mController)
    mController->OnEvent(Id);
}

void CElement::PostEventToAncestor(EventId Id) {
  CElement* Ancestor = mParent;
  while (Ancestor && !Ancestor->mController)
    Ancestor = Ancestor->mParent;
  if (Ancestor)
    Ancestor->PostEvent(Id);
}

void CElement::BroadcastEvent(EventId Id) {
  const Ref<CElement> Guard = this;
  PostEvent(Id);
  for (Ref<CElement> Child = mFirstChild; Child; Child = Child->mNextSibling)
    Child->BroadcastEvent(Id);
}

bool CElement::OnKey(KeyAction Action) {
  const Ref<CElement> Guard = this;
  return mController && mController->OnKey(Action);
}

void CElement::OnFocusGained() {
  if (const Ref<CElement> Guard = this; mController)
    mController->OnFocusGained();
}

void CElement::OnFocusLost() {
  if (const Ref<CElement> Guard = this; mController)
    mController->OnFocusLost();
}

void CElement::OnTimer(UINT32 Argument) {
  if (const Ref<CElement> Guard = this; mController)
    mController->OnTimer(Argument);
}

void CElement::Deliver(PointerHandler Handler, const POINTER_EVENT& Event) {
  if (const Ref<CElement> Guard = this; mController)
    (mController.Get()->*Handler)(Event);
}

void CElement::Bubble(PointerHandler Handler, const POINTER_EVENT& Event) {
  if (mController)
    Deliver(Handler, Event);
  else if (mParent)
    mParent->Bubble(Handler, Event);
}

void CElement::OnPointerDown(const POINTER_EVENT& Event) {
  Bubble(&CController::OnPointerDown, Event);
}

void CElement::OnPointerUp(const POINTER_EVENT& Event) {
  Bubble(&CController::OnPointerUp, Event);
}

void CElement::OnPressElsewhere(const POINTER_EVENT& Event) {
  Bubble(&CController::OnPressElsewhere, Event);
}

void CElement::OnHover(const POINTER_EVENT& Event) {
  Bubble(&CController::OnHover, Event);
}

void CElement::OnPointerLeave(const POINTER_EVENT& Event) {
  Bubble(&CController::OnPointerLeave, Event);
}

void CElement::OnClick(const POINTER_EVENT& Event) {
  Deliver(&CController::OnClick, Event);
}

void CElement::OnOtherButton(const POINTER_EVENT& Event) {
  Deliver(&CController::OnOtherButton, Event);
}

void CElement::OnPointerMove(const POINTER_EVENT& Event) {
  Deliver(&CController::OnPointerMove, Event);
}

void CElement::OnDrag(const POINTER_EVENT& Event) {
  Deliver(&CController::OnDrag, Event);
}
