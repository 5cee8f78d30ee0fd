#include "gsetup/easy/sensor_panels.h"

#include <algorithm>

#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/layouts/easy_page_layout.h"
#include "toolkit/widgets/animated_picture.h"

namespace {

using Layout = EasyPageLayout;

constexpr UINT64 kSlowFanRpm = 1000;
constexpr UINT64 kHeaderFanFrames = 28;

struct EASY_SENSOR_ROW {
  MAIN_PAGE_INFO Sensor;
  NodeId Value;
  UINT16 FanName = 0;
  NodeId FanPicture = 0;
};

constexpr EASY_SENSOR_ROW kSensors[] = {
    {MAIN_PAGE_INFO::CpuFan, Layout::CpuFanSpeed, STR_EASY_CPU_FAN, Layout::CpuFanPicture},
    {MAIN_PAGE_INFO::ChassisFan, Layout::ChassisFanSpeed, STR_EASY_CHASSIS_FAN, Layout::ChassisFanPicture},
    {MAIN_PAGE_INFO::CoreVoltage, Layout::CoreVoltage},
    {MAIN_PAGE_INFO::BoardTemperature, Layout::BoardTemperature},
};

size_t gEasySensorCursor;
bool gHasHistory;

CAnimatedPicture& PictureOf(NodeId Id) {
  return *gEasyPage[Id].WidgetAs<CAnimatedPicture>();
}

void ShowFanSpeed(CAnimatedPicture& Fan, UINT64 Rpm) {
  const bool Turning = Rpm != 0;
  Fan.StillImageId = Turning ? 0 : kImageFanStopped;
  Fan.SetSpeed(Rpm < kSlowFanRpm ? PictureSpeed::TenFrames : PictureSpeed::SixFrames);
  if (Turning != Fan.IsPlaying())
    Fan.Play(Turning);
}

// A read-out that gives no text keeps its last one.
void ReadSensor(const EASY_SENSOR_ROW& Row) {
  UINT64 Rpm = 0;
  if (const auto Text = FillMainPageInfo(Row.Sensor, &Rpm)) {
    gEasyPage[Row.Value].SetText(*Text);
    ApplyDirtyLevels(gEasyPage[Row.Value]);
  }
  if (Row.FanPicture)
    ShowFanSpeed(PictureOf(Row.FanPicture), Rpm);
}

// The history starts level with its first reading, not with a leap up from zero.
void RecordCpuTemperature() {
  CGraph& Graph = *gEasyPage[Layout::TemperatureGraph].WidgetAs<CGraph>();
  const std::span<UINT16> History = Graph.Values();
  const UINT64 Degrees = QueryHardwareInfo(HARDWARE_INFO::CpuTemperature);
  const auto Point = static_cast<UINT16>(std::min<UINT64>(Degrees, Layout::kTemperatureChart.Range));
  if (!std::exchange(gHasHistory, true))
    std::fill(History.begin(), History.end(), Point);
  std::copy(History.begin() + 1, History.end(), History.begin());
  History.back() = Point;
  Graph.GetElement()->MarkForRender();
  ReadSensor({MAIN_PAGE_INFO::CpuTemperature, Layout::CpuTemperature});
}

void EasyFanAnimationTick(UINT64 Frame) {
  PictureOf(Layout::LeftHeaderFan).StillImageId = static_cast<UINT16>(kImageHeaderFanLeft + Frame % kHeaderFanFrames);
  PictureOf(Layout::RightHeaderFan).StillImageId = static_cast<UINT16>(kImageHeaderFanRight + Frame % kHeaderFanFrames);
}

void PlayHeaderFans(bool On) {
  EasyFanAnimationTick(0);
  for (const NodeId Fan : {Layout::LeftHeaderFan, Layout::RightHeaderFan}) {
    PictureOf(Fan).SetSpeed(PictureSpeed::Medium);
    PictureOf(Fan).Play(On);
  }
}

}  // namespace

void AddEasySensorRows() {
  gEasySensorCursor = 0;
  gHasHistory = false;
  for (const EASY_SENSOR_ROW& Fan : kSensors) {
    if (!Fan.FanPicture)
      continue;
    ITEM_NODE& Row = gEasyPage.Append({.Parent = Layout::FanList, .Kind = Layout::Page, .Key = Layout::FanRow});
    gEasyPage.Append(Row, {.Id = Fan.FanPicture, .Kind = Layout::AnimatedPicture, .Key = Layout::FanPicture});
    gEasyPage.Append(Row, {.Kind = Layout::StaticText, .Key = Layout::FanName, .Text = Fan.FanName});
    gEasyPage.Append(Row,
                     {.Id = Fan.Value, .Kind = Layout::StaticText, .Key = Layout::FanSpeed, .Text = STR_NOT_AVAILABLE});
  }
}

void StartEasySensors() {
  for (const EASY_SENSOR_ROW& Row : kSensors)
    ReadSensor(Row);
  RecordCpuTemperature();
  PictureOf(Layout::LeftHeaderFan).OnCycle = [](UINT64 Frame) { EasyFanAnimationTick(Frame); };
  PlayHeaderFans(true);
}

void StopEasyFans() {
  for (const EASY_SENSOR_ROW& Row : kSensors) {
    if (Row.FanPicture)
      PictureOf(Row.FanPicture).Play(false);
  }
  PlayHeaderFans(false);
}

void EasySensorTick() {
  ReadSensor(kSensors[gEasySensorCursor]);
  gEasySensorCursor = (gEasySensorCursor + 1) % std::size(kSensors);
  if (gEasySensorCursor == 0)
    RecordCpuTemperature();
}
