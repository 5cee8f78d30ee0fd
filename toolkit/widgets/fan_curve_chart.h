// Draws a fan's duty against temperature and, for the manual preset, lets the curve's inner points be dragged.
//
// The owner creates five controls in the content element as the points' handles. Curves pass in and out in plot
// pixels, kFanPlotWidth by kFanPlotHeight, whatever the screen's resolution. A released pointer reports Commit, and so
// does an arrow key that moves a focused handle.
#pragma once

#include "platform/protocols/fan_profile.h"
#include "toolkit/widgets/widget.h"

inline constexpr int kFanPlotWidth = 495;   // 0 to 100 degrees Celsius
inline constexpr int kFanPlotHeight = 246;  // 100 down to 0 percent

class CFanPointManager;

class CFanCurveChart : public CWidget {
 public:
  explicit CFanCurveChart(CElement* Parent);

  FanPreset GetMode() const { return mMode; }
  void SetMode(FanPreset Mode);
  // The chart's own copy, whose manual curve is the one that Undo goes back to.
  const FAN_PROFILE_RECORD& GetCurveRecord() const { return mCurveRecord; }
  void SetCurveRecord(const FAN_PROFILE_RECORD& Record) { mCurveRecord = Record; }

  FAN_CURVE GetPoints() const;
  void SetPoints(const FAN_CURVE& Points);
  void SaveUndo();
  void Undo();

  void ApplyProperties(PropertyList Properties) override;
  CElement* GetContentElement() override { return mPlotElement; }

  void Draw(raster::Canvas& Canvas) override;
  void OnPointerUp(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction) override { return false; }
  void OnEvent(EventId Id) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  // Taken from the FanProfile property, and then the owner's to read and change.
  FanKind Kind = {};
  FanControlType ControlType = {};
  bool FanOff = false;        // the manual curve is at zero duty below its first inner point
  bool CurveChanged = false;  // set by a released pointer or a moving key; cleared by SaveUndo and Undo

 private:
  void ReportMove();
  void DrawCurve(raster::Canvas& Canvas, const FAN_CURVE& Curve, raster::Argb Colour) const;

  CElement* const mPlotElement;
  CFanPointManager* const mPointManager;
  FAN_PROFILE_RECORD mCurveRecord = {};
  FanPreset mMode = FanPreset::Manual;
  int mPlotLeft = 0;
  int mPlotTop = 0;
};
