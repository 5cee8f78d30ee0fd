// An element's geometry along the direction of a list, so that one piece of code serves rows and columns.
#pragma once

#include "toolkit/core/element.h"
#include "toolkit/core/scale.h"
#include "toolkit/widgets/properties.h"

struct AXIS {
  bool IsVertical() const { return Direction == ListDirection::Vertical; }
  AXIS Across() const { return {IsVertical() ? ListDirection::Horizontal : ListDirection::Vertical}; }

  int Position(const CElement& Element) const { return IsVertical() ? Element.GetY() : Element.GetX(); }
  int Size(const CElement& Element) const { return IsVertical() ? Element.GetHeight() : Element.GetWidth(); }
  // On the screen.
  int NearEdge(const CElement& Element) const { return IsVertical() ? Element.GetAbsY() : Element.GetAbsX(); }
  int FarEdge(const CElement& Element) const { return NearEdge(Element) + Size(Element); }
  // From design pixels.
  int Scale(int Length) const { return IsVertical() ? ScaleY(Length) : ScaleX(Length); }

  void SetPosition(CElement& Element, int Value) const {
    if (Value != Position(Element))
      IsVertical() ? Element.SetY(Value) : Element.SetX(Value);
  }
  void SetSize(CElement& Element, int Value) const {
    if (Value != Size(Element))
      IsVertical() ? Element.SetHeight(Value) : Element.SetWidth(Value);
  }

  ListDirection Direction = ListDirection::Horizontal;
};

inline constexpr AXIS kVerticalAxis{ListDirection::Vertical};
inline constexpr AXIS kHorizontalAxis{ListDirection::Horizontal};
