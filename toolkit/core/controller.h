// A controller is the behaviour of an element: it draws the element's content and receives its events.
#pragma once

#include "engine/input/key_action.h"
#include "platform/raster/canvas.h"
#include "toolkit/core/events.h"
#include "toolkit/core/ref.h"

class CControl;
class CWidget;

// Identifies a class by the address of its name: `static constexpr CHAR16 kClassTag[] = u"CPageContainer";`
using ClassTag = const CHAR16*;

// The element holds the controller's reference. By the time a controller is destroyed its element and that element's
// children are gone, so a destructor must not touch them.
class CController : public CRefCounted {
 public:
  CElement* GetElement() const { return mElement; }

  // Keeps the element, its subtree and this controller alive across a call that may tear the page down:
  // `const auto Guard = KeepAlive();`
  [[nodiscard]] Ref<CRefCounted> KeepAlive() const;

  // Into the element's own surface, whose origin is the element's corner. A render request made here is served on the
  // next pass, so an unconditional one would repaint for ever.
  virtual void Draw(raster::Canvas&) {}
  // Asked before a surface is made for the element: true when Draw would leave it untouched, so that an element that
  // shows nothing else needs none. It stands in for Draw on that pass.
  virtual bool DrawsNothing() { return false; }

  // Unless overridden, these are passed on to the parent element.
  virtual void OnPointerDown(const POINTER_EVENT& Event);
  virtual void OnPointerUp(const POINTER_EVENT& Event);
  virtual void OnPressElsewhere(const POINTER_EVENT& Event);
  virtual void OnClick(const POINTER_EVENT& Event);
  virtual void OnOtherButton(const POINTER_EVENT& Event);
  virtual void OnHover(const POINTER_EVENT& Event);
  virtual void OnPointerLeave(const POINTER_EVENT& Event);

  virtual void OnPointerMove(const POINTER_EVENT&) {}
  virtual void OnDrag(const POINTER_EVENT&) {}

  // True when the key was handled.
  virtual bool OnKey(KeyAction) { return false; }
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}

  // Each follows every call of the element's setter, also one that changes nothing.
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

  virtual void OnTimer(UINT32 /*Argument*/) {}
  virtual void OnEvent(EventId) {}
  virtual void OnChainMarkChanged() {}

  // Checked downcasts, overridden by the class they name.
  virtual CControl* AsControl() { return nullptr; }
  virtual CWidget* AsWidget() { return nullptr; }

  bool IsClass(ClassTag Tag) const { return mClassTag && mClassTag == Tag; }
  ClassTag GetClassTag() const { return mClassTag; }
  void SetClassTag(ClassTag Tag) { mClassTag = Tag; }

 protected:
  // Without an element, until one is given this controller.
  CController() = default;
  // Makes an element under Parent, becomes its controller and tells Parent's layout. That layout sees only the base
  // class, so a class that layouts must recognise calls CreateElement from its own constructor instead.
  explicit CController(CElement* Parent) { CreateElement(Parent); }

  void CreateElement(CElement* Parent);

 private:
  friend class CElement;

  CElement* ParentElement() const;

  ClassTag mClassTag = nullptr;
  CElement* mElement = nullptr;
};
