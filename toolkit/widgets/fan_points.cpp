#include "toolkit/widgets/fan_points.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/core/scale.h"
#include "toolkit/core/screen.h"
#include "toolkit/input/focus.h"
#include "toolkit/overlay/cursor_sprite.h"
#include "toolkit/overlay/tool_tip.h"
#include "toolkit/widgets/fan_curve_chart.h"

namespace {

constexpr int kLeastGapDegrees = 5;
constexpr float kFullScale = 100;

constexpr int kTipWidth = 140;
constexpr int kTipHeight = 25;
constexpr int kTipBelowCursor = 32;
constexpr int kTipRoomRight = 115;
constexpr int kTipRoomBelow = kTipBelowCursor + kTipHeight;

float PixelsPerDegree() {
  return kFanPlotWidth * gLayoutScaleX / kFullScale;
}

int TemperatureOf(const CElement& Handle) {
  return raster::RoundToInt(static_cast<float>(Handle.GetX()) / PixelsPerDegree());
}

int XOfTemperature(int Degrees) {
  return raster::RoundToInt(static_cast<float>(Degrees) * PixelsPerDegree());
}

float PlotHeight() {
  return kFanPlotHeight * gLayoutScaleY;
}

int DutyOf(const CElement& Handle) {
  return raster::RoundToInt((PlotHeight() - static_cast<float>(Handle.GetY())) * kFullScale / PlotHeight());
}

int YOfDuty(int Percent) {
  return raster::RoundToInt(PlotHeight() - static_cast<float>(Percent) * PlotHeight() / kFullScale);
}

CControl* ControlOf(const CElement& Element) {
  return Element.GetController() ? Element.GetController()->AsControl() : nullptr;
}

void ShowPointToolTip(const CElement& Handle) {
  const CScreenController& Screen = GetScreenController();
  if (!ControlOf(Handle)->GetDragTracker().IsActive() || !Screen.GetToolTip() || !Screen.GetCursor())
    return;
  const int X = Screen.GetCursor()->GetElement()->GetAbsX();
  const int Y = Screen.GetCursor()->GetElement()->GetAbsY();
  if (X + kTipRoomRight >= Screen.GetScreenWidth() || Y + kTipRoomBelow >= Screen.GetScreenHeight())
    return;

  CElement& Tip = *Screen.GetToolTip()->GetElement();
  Tip.SetPosition(X, Y + kTipBelowCursor);
  Tip.SetSize(ScaleY(kTipWidth), kTipHeight);  // its text is scaled vertically
  Tip.SetVisible(true);
  Tip.RaiseSelf();
  Screen.GetToolTip()->SetText(DescribeFanPoint(TemperatureOf(Handle), DutyOf(Handle)));
}

}  // namespace

void HidePointToolTip() {
  if (const CToolTip* Tip = GetScreenController().GetToolTip()) {
    Tip->GetElement()->SetVisible(false);
    Tip->GetElement()->LowerSelf();
  }
}

void CFanPointManager::OnChildAdded(CElement& Plot, CElement& Child) {
  CControl* Control = ControlOf(Child);
  if (!Control || mHandles.size() == kFanCurvePoints)
    return;
  mPlot = &Plot;
  mHandles.push_back(&Child);
  Control->Draggable = true;
  Child.SetHitTestable(true);
  Child.SetFixedPosition(true);
  Child.SetVisible(false);
  for (const ChangeMask Mask : {ChangeMask::X, ChangeMask::Y})
    Child.AddAttachment(Mask, *this, [this] { OnPointMoved(); });
}

void CFanPointManager::OnChildRemoved(CElement&, CElement& Child) {
  if (std::erase(mHandles, &Child) == 0)
    return;
  CControl& Control = *ControlOf(Child);
  Control.Draggable = false;
  Child.SetHitTestable(Control.Resizable || Control.Kinetic);
  Child.SetFixedPosition(false);
  Child.RemoveAttachments(*this);
}

void CFanPointManager::SetDragEnabled(bool On) {
  mDragEnabled = On;
  for (CElement* Handle : mHandles)
    Handle->SetVisible(On && Handle != mHandles.front() && Handle != mHandles.back());
}

bool CFanPointManager::MoveFocusedPoint(KeyAction Action) {
  const auto Found = std::find(mHandles.begin(), mHandles.end(), FindFocusElement(FocusQuery::Current));
  if (!mDragEnabled || Found == mHandles.end() || !(*Found)->GetVisible())
    return false;
  if (Action == KeyAction::Tab) {
    const auto Next =
        std::find_if(Found + 1, mHandles.end(), [](const CElement* Handle) { return Handle->GetVisible(); });
    if (Next == mHandles.end())
      return false;
    SetFocusElement(*Next);
    return true;
  }
  CElement& Handle = **Found;
  int Degrees = TemperatureOf(Handle);
  int Percent = DutyOf(Handle);
  switch (Action) {
    case KeyAction::Left: --Degrees; break;
    case KeyAction::Right: ++Degrees; break;
    case KeyAction::Up: ++Percent; break;
    case KeyAction::Down: --Percent; break;
    default: return false;
  }
  // The rules are applied here and now: the handle has not been raised, as a dragged one is.
  Handle.SetPosition(XOfTemperature(Degrees), YOfDuty(Percent));
  const auto Index = static_cast<size_t>(Found - mHandles.begin());
  OnPointDragX(Index);
  OnPointDragY(Index);
  return true;
}

// A press raises its handle, so the dragged one is the plot's last child.
std::optional<size_t> CFanPointManager::DraggedIndex() const {
  const auto Found = std::find(mHandles.begin(), mHandles.end(), mPlot->GetLastChild());
  if (!mDragEnabled || Found == mHandles.end() || !(*Found)->GetVisible())
    return std::nullopt;
  return Found - mHandles.begin();
}

void CFanPointManager::OnPointMoved() {
  if (const auto Index = DraggedIndex()) {
    // Moving a handle, even to where it is, brings us back here. So each rule sets only what it changes.
    OnPointDragX(*Index);
    OnPointDragY(*Index);
    ShowPointToolTip(*mHandles[*Index]);
  }
  mChart.GetElement()->MarkForRender();
}

void CFanPointManager::OnPointDragX(size_t Index) {
  if (Index == 0 || Index + 1 == mHandles.size())
    return;
  CElement& Handle = *mHandles[Index];
  const int Coldest = TemperatureOf(*mHandles[Index - 1]) + (Index == 1 ? 0 : kLeastGapDegrees);
  const int Hottest = TemperatureOf(*mHandles[Index + 1]) - (Index + 2 == mHandles.size() ? 0 : kLeastGapDegrees);
  const int X = std::max(std::min(Handle.GetX(), XOfTemperature(Hottest)), XOfTemperature(Coldest));
  if (X != Handle.GetX())
    Handle.SetX(X);
}

// A higher duty is a smaller y. Hidden end points do not move, and so bound the others.
void CFanPointManager::OnPointDragY(size_t Index) {
  CElement& Handle = *mHandles[Index];
  int Y = std::max(std::min(Handle.GetY(), mPlot->GetHeight() - Handle.GetHeight()), 0);
  if (!mHandles.front()->GetVisible())
    Y = std::min(Y, mHandles.front()->GetY());
  if (!mHandles.back()->GetVisible())
    Y = std::max(Y, mHandles.back()->GetY());

  for (size_t Other = 0; Other < mHandles.size(); ++Other) {
    CElement& Point = *mHandles[Other];
    const bool InTheWay = (Other <= Index && Point.GetY() < Y) || (Other >= Index && Point.GetY() > Y);
    if (InTheWay && Point.GetVisible())
      Point.SetY(Y);
  }
}
