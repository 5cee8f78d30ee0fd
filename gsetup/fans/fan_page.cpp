#include "gsetup/fans/fan_page.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "gsetup/bridge/view.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/easy/easy_page.h"
#include "gsetup/fans/fan_curves.h"
#include "gsetup/fans/fan_settings.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/fan_page_layout.h"
#include "platform/protocols/fan_control.h"
#include "platform/uefi/services.h"
#include "toolkit/application.h"
#include "toolkit/widgets/image_button.h"

namespace {

using Layout = FanPageLayout;

struct FAN_PAGE_ENTRY {
  FanKind Kind;
  UINT16 Name;
};

constexpr FAN_PAGE_ENTRY kFans[] = {{FanKind::Cpu, STR_FAN_PAGE_CPU_FAN}, {FanKind::Chassis, STR_FAN_PAGE_CHASSIS_FAN}};

// The preset buttons, by FanPreset.
constexpr NodeId FAN_PRESET_KEYS[] = {Layout::Standard, Layout::Silent, Layout::Turbo, Layout::Manual,
                                      Layout::FullSpeed};

constexpr int kAxisEnd = 100;
constexpr int kAxisStep = 20;
constexpr int kHalfLabelHeight = 8;

ItemScreen gFanPage;
size_t gCurrentFan;
// While the focus is in the list of fans, the selected fan's controls rest behind a veil.
bool gChoosingFan;

ITEM_NODE& ChartNode(size_t Fan) {
  return *gFanPage[Layout::Charts].Children[Fan];
}

CFanCurveChart& ChartOf(size_t Fan) {
  return *ChartNode(Fan).WidgetAs<CFanCurveChart>();
}

CFanCurveChart& CurrentChart() {
  return ChartOf(gCurrentFan);
}

ITEM_NODE& CurrentPresetButton() {
  return gFanPage[FAN_PRESET_KEYS[static_cast<size_t>(CurrentChart().GetMode())]];
}

FAN_CURVE FromPixels(FAN_CURVE Curve) {
  PixelsToFanCurve(Curve, kFanPlotWidth, kFanPlotHeight);
  return Curve;
}

// Whether the manual curve on show is not the one last applied.
bool CompareFanCurve(const CFanCurveChart& Chart) {
  const FAN_PROFILE_RECORD& Applied = Chart.GetCurveRecord();
  return FromPixels(Chart.GetPoints()) != FromPixels(Applied.Manual) || Chart.FanOff != (Applied.FanOff != 0);
}

// The record with its manual curve lifted to where the fan is known to turn.
FAN_PROFILE_RECORD WithinLimits(FAN_PROFILE_RECORD Record) {
  for (INT32& Temperature : Record.Manual.Temperature)
    Temperature = std::max(Temperature, Record.BaseTemperature);
  for (INT32& Duty : Record.Manual.Duty)
    Duty = std::max(Duty, Record.MinimumDuty);
  Record.Manual.Duty[kFanCurvePoints - 1] = kFanFullDuty;
  return Record;
}

void ShowCurves(CFanCurveChart& Chart, const FAN_PROFILE_RECORD& Record) {
  Chart.SetCurveRecord(FanCurvesToPixels(Record, kFanPlotWidth, kFanPlotHeight));
  Chart.SetPoints(Chart.GetCurveRecord().Manual);
  Chart.SaveUndo();
}

void ShowProfile(CFanCurveChart& Chart, const FAN_PROFILE_RECORD& Record) {
  Chart.Kind = Record.Kind;
  Chart.ControlType = Record.ControlType;
  Chart.FanOff = Record.FanOff;
  Chart.SetMode(Record.Preset);
  ShowCurves(Chart, Record);
}

void SetControlState(NodeId Id, bool Enabled, bool Shown = true) {
  const ItemState State = Enabled && !gChoosingFan ? ItemState::Normal : ItemState::Grayed;
  gFanPage[Id].SetState(Shown ? State : ItemState::Hidden);
}

void MoveMarkers() {
  const auto& Look = CurrentPresetButton().Properties;
  gFanPage[Layout::PresetMarker].SetProperty(*std::ranges::find(Look, PropertyId::X, &PROPERTY_ITEM::Id));
  gFanPage[Layout::FanMarker].SetProperty(
      {PropertyId::Y, Layout::kFanListY + gCurrentFan * (Layout::kFanRowHeight + Layout::kFanRowGap)});
}

// Everything around the chart follows from the selected fan's chart.
void UpdateControls() {
  const CFanCurveChart& Chart = CurrentChart();
  const bool Manual = Chart.GetMode() == FanPreset::Manual;
  for (size_t Fan = 0; Fan < std::size(kFans); ++Fan)
    ChartNode(Fan).SetState(Fan == gCurrentFan ? ItemState::Normal : ItemState::Hidden);
  gFanPage[Layout::FanName].SetText(kFans[gCurrentFan].Name);
  gFanPage[Layout::Veil].SetState(gChoosingFan ? ItemState::Normal : ItemState::Hidden);
  MoveMarkers();

  gFanPage[Layout::Drive].Mark(DirtyLevel::Value);
  SetControlState(Layout::Drive, true, Chart.ControlType != FanControlType::Fixed);
  for (const NodeId Preset : FAN_PRESET_KEYS)
    SetControlState(Preset, true);
  gFanPage[Layout::FanOff].WidgetAs<CImageButton>()->SetToggled(Chart.FanOff);
  for (const NodeId Part : {Layout::FanOff, Layout::FanOffText})
    SetControlState(Part, Manual, Chart.GetCurveRecord().FanOffAvailable);
  for (const NodeId Button : {Layout::Undo, Layout::Apply})
    SetControlState(Button, Manual && CompareFanCurve(Chart));
  ApplyDirtyLevels(*gFanPage.Root());
}

void FocusFanPreset() {
  gChoosingFan = false;
  UpdateControls();
  FocusNode(CurrentPresetButton());
}

void ApplyEditedFanCurve() {
  CFanCurveChart& Chart = CurrentChart();
  Chart.SaveUndo();
  ApplyFanSettings(Chart.Kind, Chart.GetMode(), FromPixels(Chart.GetPoints()), Chart.ControlType, Chart.FanOff);
  RefreshEasyFanGraph();
}

void AddAxisLabels() {
  for (int Value = 0; Value <= kAxisEnd; Value += kAxisStep) {
    ITEM_NODE& Duty = gFanPage.Append({.Parent = Layout::Axes, .Kind = Layout::StaticText, .Key = Layout::DutyLabel});
    Duty.SetText(FormatText(u"%d%%", Value));
    Duty.SetProperty(
        {PropertyId::Y, Layout::kPlotY + kFanPlotHeight * (kAxisEnd - Value) / kAxisEnd - kHalfLabelHeight});

    ITEM_NODE& Temperature =
        gFanPage.Append({.Parent = Layout::Axes, .Kind = Layout::StaticText, .Key = Layout::TemperatureLabel});
    Temperature.SetText(FormatText(u"%d°C", Value));
    Temperature.SetProperty(
        {PropertyId::X, Layout::kPlotX + kFanPlotWidth * Value / kAxisEnd - Layout::kAxisLabelWidth / 2});
  }
}

void BuildFanCurveGraphs() {
  for (size_t Fan = 0; Fan < std::size(kFans); ++Fan) {
    gFanPage.Append({.Parent = Layout::FanList,
                     .Kind = Layout::Button,
                     .Key = Layout::FanButton,
                     .Text = kFans[Fan].Name,
                     .Handler = OnFanButton,
                     .Argument = Fan,
                     .On = {.Focus = OnFanButtonFocus}});
    ITEM_NODE& Chart = gFanPage.Append(
        {.Parent = Layout::Charts, .Kind = Layout::FanCurveChart, .Key = Layout::Chart, .Handler = OnFanCurveChanged});
    for (size_t Point = 0; Point < kFanCurvePoints; ++Point)
      gFanPage.Append(Chart, {.Kind = Layout::Button, .Key = Layout::Handle});
  }
}

void BuildFanPage() {
  gFanPage.Build<Layout>();
  AddAxisLabels();
}

}  // namespace

void OpenFanPage() {
  SyncFanVariables();
  gCurrentFan = 0;
  BuildFanPage();
  BuildFanCurveGraphs();
  gFanPage.Show(Layout::Standard);
  for (size_t Fan = 0; Fan < std::size(kFans); ++Fan)
    ShowProfile(ChartOf(Fan), GetLiveFanProfile(kFans[Fan].Kind));
  FocusFanPreset();
}

void OnFanButton(ITEM_NODE& Button) {
  gCurrentFan = Button.Definition.Data.Argument;
  FocusFanPreset();
}

void OnFanButtonFocus(ITEM_NODE&, const ItemValue& Gained) {
  gChoosingFan = Gained.AsNumber() != 0;
  UpdateControls();
}

void OnFanPreset(ITEM_NODE& Button) {
  const auto Preset = static_cast<FanPreset>(Button.Definition.Data.Argument);
  CFanCurveChart& Chart = CurrentChart();
  // A fan without the choice is programmed from its DC curves, whichever it has shown so far.
  if (Preset == FanPreset::Manual || Chart.ControlType == FanControlType::Fixed)
    LoadFanProfile(Chart.Kind, Chart.ControlType == FanControlType::Pwm);
  Chart.FanOff = GetLiveFanProfile(Chart.Kind).FanOff;
  Chart.SetMode(Preset);
  ShowCurves(Chart, GetLiveFanProfile(Chart.Kind));
  ApplyEditedFanCurve();
  UpdateControls();
}

void OnFanProfileCheckBox(ITEM_NODE&, const ItemValue& Dc) {
  const bool Pwm = Dc.AsNumber() == 0;
  CFanCurveChart& Chart = CurrentChart();
  Chart.FanOff = false;
  Chart.ControlType = Pwm ? FanControlType::Pwm : FanControlType::Dc;
  LoadFanProfile(Chart.Kind, Pwm);
  ShowCurves(Chart, WithinLimits(GetLiveFanProfile(Chart.Kind)));
  OnFanApplyButton();
}

void OnFanImageButton() {
  CFanCurveChart& Chart = CurrentChart();
  Chart.FanOff = !Chart.FanOff;
  Chart.GetElement()->MarkForRender();
  UpdateControls();
}

void OnFanCurveChanged() {
  const ITEM_NODE* Focused = FindFocusedNode(*gFanPage.Root());
  UpdateControls();
  if (Focused && GetNodeCondition(*Focused) != ItemState::Normal)
    FocusFanPreset();
}

void OnFanApplyButton() {
  ApplyEditedFanCurve();
  FocusFanPreset();
}

void OnFanUndo() {
  CFanCurveChart& Chart = CurrentChart();
  Chart.FanOff = Chart.GetCurveRecord().FanOff;
  Chart.Undo();
  FocusFanPreset();
}

void OnOptimizeAll() {
  EFI_HANDLE Handle = nullptr;
  InstallProtocol<void>(Handle, nullptr, kFanCalibrationRequestGuid);
  SyncFanVariables();
  RefreshEasyFanGraph();
  for (size_t Fan = 0; Fan < std::size(kFans); ++Fan)
    ShowProfile(ChartOf(Fan), WithinLimits(GetLiveFanProfile(kFans[Fan].Kind)));
  FocusFanPreset();
}

void OnFanPageExit() {
  RefreshMainPanes();
  ShowMainTree();
}

std::u16string DescribeFanPoint(int Degrees, int Percent) {
  return FormatText(GetHiiText(STR_FAN_POINT_TOOLTIP).c_str(), Degrees, Percent);
}

ITEM_CONTENT GetFanDriveContent(const ITEM_NODE&) {
  const auto* Chart = ChartNode(gCurrentFan).WidgetAs<CFanCurveChart>();
  return SwitchContent(Chart && Chart->ControlType == FanControlType::Dc);
}
