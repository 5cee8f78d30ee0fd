// Drags an element with the pointer and, when it is let go at speed, lets it glide to a stop.
#pragma once

#include "toolkit/motion/animation.h"
#include "toolkit/motion/drag.h"

class CKineticScroller {
 public:
  explicit CKineticScroller(CElement* Target = nullptr, DragAxes Axes = DragAxes::Both);

  void SetTarget(CElement* Target) { mTracker.Target = Target; }
  void SetAxes(DragAxes Axes) { mTracker.Axes = Axes; }
  // Of the target's position, both while it is dragged and while it glides.
  void SetLimits(const LIMITS& X, const LIMITS& Y);

  // For the press and the release.
  void Start();
  void Fling();
  // Ends a glide where it is.
  void Halt() { mGlide.Stop(); }

  // A glide ends on a multiple of these, unless they are 0.
  int SnapStepX = 0;
  int SnapStepY = 0;

 private:
  void Apply(double Progress);

  CDragTracker mTracker;
  CAnimation mGlide{0, EaseOutQuad};
  int mStartX = 0;
  int mStartY = 0;
  int mEndX = 0;
  int mEndY = 0;
};
