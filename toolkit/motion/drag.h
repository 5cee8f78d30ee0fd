// Moving and resizing an element with the pointer.
#pragma once

#include <optional>

#include "toolkit/core/element.h"
#include "toolkit/input/listeners.h"

enum class DragAxes { Horizontal, Vertical, Both };

// The range of one coordinate or size. An absent end is no limit.
struct LIMITS {
  std::optional<int> Minimum = {};
  std::optional<int> Maximum = {};

  int Clamp(int Value) const;
};

// Follows the pointer from Start until Stop, or until the press is cancelled.
class CDragHelper : private CPointerListener {
 public:
  CDragHelper(const CDragHelper&) = delete;
  CDragHelper& operator=(const CDragHelper&) = delete;

  // Does nothing without a target, or when every pointer-listener slot is taken.
  void Start();
  void Stop();
  bool IsActive() const { return mActive; }

  Weak<CElement> Target;
  DragAxes Axes;
  LIMITS XLimits;  // of the target's x, or width
  LIMITS YLimits;

 protected:
  CDragHelper(CElement* Element, DragAxes Directions) : Target(Element), Axes(Directions) {}
  ~CDragHelper() { Stop(); }

  virtual void OnStart() = 0;
  // The distance is measured from the press.
  virtual void OnDragged(int DeltaX, int DeltaY) = 0;

 private:
  void OnMove(int X, int Y) final;
  void CancelPress() final { Stop(); }

  bool mActive = false;
  int mPressX = 0;
  int mPressY = 0;
};

// Pixels per second.
struct VELOCITY {
  double X = 0;
  double Y = 0;
};

// Moves its target with the pointer, and measures the pointer's speed.
class CDragTracker final : public CDragHelper {
 public:
  explicit CDragTracker(CElement* Element = nullptr, DragAxes Directions = DragAxes::Both)
      : CDragHelper(Element, Directions) {}

  // Places the target within the limits, along the tracker's axes only.
  void MoveTarget(int X, int Y);
  // The mean over the last moves. Zero for a drag too short to be a throw.
  VELOCITY GetVelocity() const;

  // For a scroll thumb: the target moves against the pointer vertically, in proportion to its own height.
  bool InvertedScale = false;

 private:
  static constexpr unsigned kSamples = 5;

  void OnStart() override;
  void OnDragged(int DeltaX, int DeltaY) override;
  void TakeSample(int DeltaX, int DeltaY);

  int mStartAbsX = 0;
  int mStartAbsY = 0;
  int mDeltaX = 0;
  int mDeltaY = 0;
  UINT64 mSampledAt = 0;  // time-stamp counter
  VELOCITY mSamples[kSamples];
  unsigned mSampleCount = 0;
};

// Changes its target's size with the pointer.
class CDragResizer final : public CDragHelper {
 public:
  explicit CDragResizer(CElement* Element = nullptr, DragAxes Directions = DragAxes::Both)
      : CDragHelper(Element, Directions) {}

 private:
  void OnStart() override;
  void OnDragged(int DeltaX, int DeltaY) override;

  int mStartWidth = 0;
  int mStartHeight = 0;
};
