/*
 * Ties a controller to its element and hands pointer events that a subclass does not override to
 * the parent element, one level at a time.
 */
#include "toolkit/core/controller.h"

#include "toolkit/core/element.h"

void CController::CreateElement(CElement* Parent) {
  CElement* Element = new CElement(Parent);
  // The controller is set before the notice, so that the parent's layout already finds it on the
  // new element.
  Element->SetController(this);
  if (Parent)
    Parent->NotifyLayoutChildAdded(Element);
}

Ref<CRefCounted> CController::KeepAlive() const {
  // The element holds the reference to this controller, so holding the element keeps both. Null
  // without an element.
  return mElement;
}

CElement* CController::ParentElement() const {
  // Null at the root too, where passed-on events end.
  return mElement ? mElement->GetParent() : nullptr;
}

void CController::OnPointerDown(const POINTER_EVENT& Event) {
  if (CElement* Parent = ParentElement())
    Parent->OnPointerDown(Event);
}

void CController::OnPointerUp(const POINTER_EVENT& Event) {
  if (CElement* Parent = ParentElement())
    Parent->OnPointerUp(Event);
}

void CController::OnPressElsewhere(const POINTER_EVENT& Event) {
  if (CElement* Parent = ParentElement())
    Parent->OnPressElsewhere(Event);
}

void CController::OnClick(const POINTER_EVENT& Event) {
  if (CElement* Parent = ParentElement())
    Parent->OnClick(Event);
}

void CController::OnOtherButton(const POINTER_EVENT& Event) {
  if (CElement* Parent = ParentElement())
    Parent->OnOtherButton(Event);
}

void CController::OnHover(const POINTER_EVENT& Event) {
  if (CElement* Parent = ParentElement())
    Parent->OnHover(Event);
}

void CController::OnPointerLeave(const POINTER_EVENT& Event) {
  if (CElement* Parent = ParentElement())
    Parent->OnPointerLeave(Event);
}
