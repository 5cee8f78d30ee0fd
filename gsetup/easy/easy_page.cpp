#include "gsetup/easy/easy_page.h"

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "gsetup/advanced/advanced_frame.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/easy/boot_list.h"
#include "gsetup/easy/edited_boot_order.h"
#include "gsetup/fans/fan_curves.h"
#include "gsetup/fans/fan_settings.h"
#include "gsetup/layouts/easy_page_layout.h"
#include "gsetup/readouts/storage_ports.h"
#include "gsetup/readouts/tuning_mode.h"
#include "gsetup/session/session.h"
#include "gsetup/session/setup_settings.h"
#include "toolkit/containers/reorder_list_container.h"
#include "toolkit/core/scale.h"

ItemScreen gEasyPage;

namespace {

using Layout = EasyPageLayout;

template <std::u16string (*kFormat)(UINT8)>
ITEM_CONTENT GetSlotLine(const ITEM_NODE& Line) {
  return TextContent(kFormat(static_cast<UINT8>(Line.Definition.Data.Argument)));
}

void AddSlotLines(NodeId List, UINT8 Count, ItemSource Describe) {
  for (UINT8 Slot = 0; Slot < Count; ++Slot)
    gEasyPage.Append(
        {.Parent = List, .Kind = Layout::StaticText, .Key = Layout::SlotLine, .Source = Describe, .Argument = Slot});
}

// The fan graph's scale: duty beside the plot and temperature below it.
void AddAxisLabels() {
  const auto AddLabel = [](NodeId Key, const CHAR16* Format, int Value, const PROPERTY_ITEM& Place) {
    ITEM_NODE& Label = gEasyPage.Append({.Parent = Layout::CurveCard, .Kind = Layout::StaticText, .Key = Key});
    Label.SetText(FormatText(Format, Value));
    Label.SetProperty(Place);
  };
  constexpr STYLE_BOX kPlot = Layout::kFanPlot;
  for (const int Value : {0, 50, 100}) {
    AddLabel(Layout::DutyLabel, u"%d%%", Value, {PropertyId::Y, kPlot.Y + kPlot.Height * (100 - Value) / 100 - 8});
    AddLabel(Layout::DegreeLabel, u"%d°C", Value,
             {PropertyId::X, kPlot.X + kPlot.Width * Value / 100 - Layout::kAxisLabelWidth / 2});
  }
}

void BuildEasyPage() {
  gEasyPage.Build<Layout>();
  if (gHideTitlePicture)
    gEasyPage.Remove(Layout::TitlePicture);
  AddSlotLines(Layout::DimmList, kDimmSlotCount, GetSlotLine<FormatDimmSlots>);
  if (GetCachedSetup().SataRaidMode != 1)
    AddSlotLines(Layout::PortList, kStoragePortCount, GetSlotLine<GetStoragePortRecord>);
  AddAxisLabels();
}

}  // namespace

void FillEasyPageInfo() {
  DiscardEditedBootOrder();
  BuildEasyPage();
  AddEasySensorRows();
}

void EnterEasyMode() {
  CheckOverclockChange();
  CreateNodeWidgets(*gEasyPage.Root());
  ReloadEasyPage();
  StartEasySensors();
  MarkNodeValueChanged(*gEasyPage.Root());
  gEasyPage.ShowAsMain();
}

void LeaveEasyMode() {
  StopEasyFans();
  StoreEditedBootOrder();
  StoreEasyTuningMode();
  ShowAdvancedFrame();
}

void ReloadEasyPage() {
  FillBootList(gEasyPage, Layout::BootList, Layout::BootRow);
  gEasyPage.Refresh(Layout::ProfileCard);
  ReadTuningModes();
  SyncFanVariables();
  RefreshEasyFanGraph();
}

void RefreshEasyFanGraph() {
  if (const ITEM_NODE* Graph = gEasyPage.Find(Layout::FanGraph); Graph && Graph->Widget) {
    Graph->WidgetAs<CGraph>()->SetFanProfile(FanCurvesToPixels(
        GetLiveFanProfile(FanKind::Cpu), ScaleX(Layout::kFanPlot.Width), ScaleY(Layout::kFanPlot.Height)));
  }
}

void OnBootListSwitchAll() {
  ITEM_NODE& Tuning = gEasyPage[Layout::TuningCard];
  const bool Expand = Tuning.Definition.Data.State != ItemState::Hidden;
  Tuning.SetState(Expand ? ItemState::Hidden : ItemState::Normal);
  ApplyDirtyLevels(Tuning);

  const int Gain = Expand ? Layout::kBootCard.Y - Layout::kTuningCard.Y : 0;
  CElement& Card = *gEasyPage[Layout::BootCard].Element;
  Card.SetY(ScaleY(Layout::kBootCard.Y - Gain));
  Card.SetHeight(ScaleY(Layout::kBootCard.Height + Gain));
  const ITEM_NODE& List = gEasyPage[Layout::BootList];
  List.Element->SetHeight(ScaleY(Layout::kBootList.Height + Gain));
  List.WidgetAs<CReorderListContainer>()->CommitMove();
}

ITEM_CONTENT GetEasyInformation(const ITEM_NODE& Item) {
  const STATIC_ITEM_DATA& Data = Item.Definition.Data;
  const auto Value = FillMainPageInfo(static_cast<MAIN_PAGE_INFO>(Data.Argument));
  return TextContent((Data.Text ? GetHiiText(Data.Text) : u"") + (Value ? *Value : GetHiiText(STR_NOT_AVAILABLE)));
}
