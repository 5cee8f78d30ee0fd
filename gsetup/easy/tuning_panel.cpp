#include "gsetup/easy/tuning_panel.h"

#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/layouts/easy_page_layout.h"
#include "gsetup/readouts/tuning_mode.h"
#include "toolkit/widgets/mode_selector.h"

namespace {

using Layout = EasyPageLayout;
using enum TUNING_MODE;

struct MODE_LOOK {
  UINT16 Name;
  UINT32 Colour;
  UINT16 Dial;
  UINT16 Bars;
};

constexpr MODE_LOOK kModeLooks[] = {
    {STR_TUNING_POWER_SAVING, 0xFF6CE55A, kImageDialPowerSaving, kImageBarsPowerSaving},
    {STR_TUNING_NORMAL, 0xFFFFFFFF, kImageDialNormal, kImageBarsNormal},
    {STR_TUNING_OPTIMAL, 0xFFFF0037, kImageDialOptimal, kImageBarsOptimal},
    {STR_TUNING_CUSTOMIZED, 0xFF1CECFE, kImageDialCustomized, kImageBarsCustomized},
};

constexpr UINT8 kGenerationWithoutPowerSaving = 3;

TUNING_MODE gTuningMode;

const MODE_LOOK& LookOf(TUNING_MODE Mode) {
  return kModeLooks[static_cast<size_t>(Mode)];
}

CModeSelector& SelectorOf(NodeId Id) {
  return *gEasyPage[Id].WidgetAs<CModeSelector>();
}

void ApplyEasyTuningMode(TUNING_MODE Mode) {
  gTuningMode = Mode;
  const MODE_LOOK& Shown = LookOf(Mode);
  SelectorOf(Layout::Dial).SetIcon(Shown.Dial);
  SelectorOf(Layout::Bars).SetIcon(Shown.Bars);
  SelectorOf(Layout::Bars).Transition = ModeTransition::Grow;

  ITEM_NODE& Name = gEasyPage[Layout::ModeName];
  for (const Look Which : kAllLooks)
    Name.Widget->Style(Which).Text = Shown.Colour;
  Name.SetText(Shown.Name);
  ApplyDirtyLevels(Name);
}

void StepTo(TUNING_MODE Mode) {
  SelectorOf(Layout::Dial).SetFadeIcon(LookOf(gTuningMode).Dial);
  SelectorOf(Layout::Bars).SetFadeIcon(LookOf(gTuningMode).Bars);
  ApplyEasyTuningMode(Mode);
  SelectorOf(Layout::Bars).StartAnimation();
  SelectorOf(Layout::Dial).StartAnimation();
}

TUNING_MODE GetLowestMode() {
  const bool CanSave = !IsCpuFamily17Model08() && ReadBoardStatusByte().Generation != kGenerationWithoutPowerSaving;
  return CanSave ? PowerSaving : Normal;
}

TUNING_MODE ModeBeside(int Step) {
  return static_cast<TUNING_MODE>(static_cast<int>(gTuningMode) + Step);
}

}  // namespace

void ReadTuningModes() {
  ApplyEasyTuningMode(ReadTuningMode());
}

void OnTuningModeNext() {
  StepTo(gTuningMode >= Optimal ? GetLowestMode() : ModeBeside(1));
}

void OnTuningModePrevious() {
  StepTo(gTuningMode <= GetLowestMode() ? Optimal : ModeBeside(-1));
}

void StoreEasyTuningMode() {
  SetTuningMode(gTuningMode);
}
