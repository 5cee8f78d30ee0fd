// The interface of an object that places an element's children.
#pragma once

#include "toolkit/core/ref.h"

class CElement;

class CLayoutObject : public CRefCounted {
 public:
  // Called by the element, never recursively. To arrange now, use the element's RunLayoutObject.
  virtual void Arrange(CElement& Element) = 0;

  // The element arranges after each of these. A removed child is still alive during the call.
  virtual void OnChildAdded(CElement& /*Element*/, CElement& /*Child*/) {}
  virtual void OnChildRemoved(CElement& /*Element*/, CElement& /*Child*/) {}

  // Puts the children back in the order in which they were added, for a layout that remembers it.
  virtual void ApplyItemOrder(CElement& /*Element*/) {}
};
