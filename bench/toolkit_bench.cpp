// Composition against a plain copy of one frame, and what a key and a new page cost in a long list.
#include <benchmark/benchmark.h>

#include <cstring>

#include "tests/host/rig/screen.h"
#include "toolkit/containers/setting_row_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/core/loop.h"
#include "toolkit/core/scale.h"
#include "toolkit/input/focus.h"
#include "toolkit/render/invalidation.h"
#include "toolkit/widgets/button.h"

namespace {

using enum PropertyId;

constexpr raster::IntRect kFrame = {0, 0, kDesignWidth, kDesignHeight};
constexpr int kRowCount = 100;

void CopyFrame(benchmark::State& State) {
  raster::Bitmap From(kDesignWidth, kDesignHeight);
  raster::Bitmap To(kDesignWidth, kDesignHeight);
  From.Erase(raster::kWhite);
  for (auto _ : State) {
    std::memcpy(To.Pixels().data(), From.Pixels().data(), From.Pixels().size_bytes());
    benchmark::ClobberMemory();
  }
}

// Several opaque pages are stacked, as they are in the setup. Translucent layers come on top of them.
void ComposeFrame(benchmark::State& State, int TranslucentLayers) {
  rig::Screen Screen;
  for (int Layer = -4; Layer < TranslucentLayers; ++Layer)
    Screen.AddBox(Screen.Layer(), kFrame, Layer < 0 ? 0xFF204060 : 0x80604020);
  GetInvalidationManager().SetHoldFlush(true);
  for (auto _ : State) {
    GetInvalidationManager().InvalidateScreen();
    RefreshScreen();
  }
}

CVerticalListContainer* AddSettingsList(rig::Screen& Screen) {
  auto* List = Screen.Add<CVerticalListContainer>(Screen.Layer(), {{Y, 150}, {Width, 780}, {Height, 480}});
  for (int Index = 0; Index < kRowCount; ++Index) {
    auto* Row = Screen.Add<CSettingRowContainer>(
        List->GetContentElement(),
        {{Width, 760}, {AutoSizeHeight, true}, {InsetY, 5}, {FocusedBackground, 0x401CECFE}});
    for (const bool IsValue : {false, true}) {
      auto* Part = Screen.Add<CButton>(Row->GetContentElement(),
                                       {{Width, 350}, {Height, 30}, {Focusable, IsValue}, {FillOn, IsValue}});
      Part->SetValueStyle(ValueStyle::Text);
      Part->SetText(ItemValue::Text(u"Memory frequency"));
      Part->SetState(WidgetState::Normal);
      Part->RegisterFocusable();
    }
  }
  RefreshScreen();
  return List;
}

void BuildAndShowList(benchmark::State& State) {
  rig::Screen Screen;
  for (auto _ : State)
    Screen.Layer()->RemoveChild(AddSettingsList(Screen)->GetElement());
}

void MoveFocusInList(benchmark::State& State) {
  rig::Screen Screen;
  Screen.AddBox(Screen.Layer(), kFrame, 0xFF204060);
  AddSettingsList(Screen);
  FocusFirstElement();
  for (auto _ : State) {
    SetFocusElement(FindFocusElement(FindFocusElement(FocusQuery::Previous) ? FocusQuery::Previous : FocusQuery::Next));
    RefreshScreen();
  }
}

void ScrollList(benchmark::State& State) {
  rig::Screen Screen;
  Screen.AddBox(Screen.Layer(), kFrame, 0xFF204060);
  CVerticalListContainer* List = AddSettingsList(Screen);
  int Distance = 40;
  for (auto _ : State) {
    List->ScrollBy(Distance = -Distance);
    RefreshScreen();
  }
}

BENCHMARK(CopyFrame);
BENCHMARK_CAPTURE(ComposeFrame, Opaque, 0);
BENCHMARK_CAPTURE(ComposeFrame, OpaqueAndTranslucent, 1);
BENCHMARK(BuildAndShowList);
BENCHMARK(MoveFocusInList);
BENCHMARK(ScrollList);

}  // namespace
