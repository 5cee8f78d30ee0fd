// The keyboard focus: the ordered list of the elements that can have it, and the routing of keys to the one that does.
// A destroyed element leaves the list by itself. Elements that are not listed are ignored.
#pragma once

#include <span>

#include "toolkit/core/element.h"

// The element that last gained the focus. Each container on the way up reads it and then puts its own element there.
inline Weak<CElement> gLastFocusedElement;

enum class FocusQuery {
  Previous = 1,  // the nearest enabled element added before the focused one
  Next = 2,
  FirstAdded = 3,  // enabled or not
  LastAdded = 4,
  LastEnabled = 5,
  FirstEnabled = 6,
  Current = 7,
};

// Null when there is none.
CElement* FindFocusElement(FocusQuery Query);

// Appends the element, or updates its flag when it is listed already.
void AddFocusElement(CElement* Element, bool Enabled);
// Lists the elements, enabled, right after Anchor.
void InsertFocusElements(CElement* Anchor, std::span<CElement* const> Elements);
// A focused one among them loses the focus without being told.
void RemoveFocusElements(std::span<CElement* const> Elements);
// Makes the elements follow one another in this order, where the earliest of them stood.
void RelinkFocusGroup(std::span<CElement* const> Elements);
void ClearFocusList();

// Only for an element that is listed and enabled. Focusing the focused element repeats both notices.
void SetFocusElement(CElement* Element);
void UnfocusElement(CElement* Element);
void FocusFirstElement();
// Focuses the first enabled element, unless an enabled one has the focus.
void EnsureFocus();

// Gets the keys while nothing has the focus: the root of the page on show.
CElement* GetDefaultKeyElement();
void SetDefaultKeyElement(CElement* Element);
