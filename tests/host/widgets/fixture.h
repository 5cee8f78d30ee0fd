// A page to put widgets on, an owner that records what they report, and a stand-in for the application above them.
#pragma once

#include <gmock/gmock.h>

#include <functional>

#include "tests/host/rig/screen.h"
#include "toolkit/application.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/input/focus.h"
#include "toolkit/widgets/widget.h"

struct APPLICATION_CALLS {
  int InvalidRangeMessages = 0;
  int LineLimitWarnings = 0;
  HostedInputMode InputMode = HostedInputMode::None;
};
inline APPLICATION_CALLS gApplication;

struct REPORT {
  WidgetEventCode Code;
  ItemValue Value;
};

class WidgetTest : public testing::Test {
 protected:
  using enum PropertyId;

  static constexpr raster::Argb kCanvas = 0xFF15181C;
  static constexpr raster::Argb kRed = 0xFFFF0000;
  static constexpr raster::Argb kGreen = 0xFF00FF00;
  static constexpr raster::Argb kBlue = 0xFF0000FF;
  static constexpr raster::Argb kYellow = 0xFFFFFF00;

  WidgetTest();

  // A focusable widget that reports to this test, on the page unless Parent says otherwise.
  template <typename Widget>
  Widget* Add(std::initializer_list<PROPERTY_ITEM> Properties, CElement* Parent = nullptr) {
    auto* Made = Screen.Add<Widget>(Parent ? Parent : Page->GetContentElement(), Properties);
    Made->SetItemId(this);
    Made->SetCallback(Record);
    Made->SetFocusable(true);
    SetState(Made, WidgetState::Normal);
    return Made;
  }

  void Feed(CWidget* Widget, ValueStyle Style, ItemValue Value, ItemData Data = {});
  void SetState(CWidget* Widget, WidgetState State);
  void Focus(CWidget* Widget);
  void Press(UINT16 ScanCode, int Times = 1);
  void DestroyPage();

  // Each forgets everything recorded so far.
  std::vector<WidgetEventCode> TakeCodes();
  std::vector<ItemValue> TakeCommits();
  std::vector<UINT64> TakeNumbers();

  // A picture of one colour, to be named by a file property.
  static const EFI_GUID& Swatch(raster::Argb Colour);
  raster::Argb ColourAt(const CElement* Element, int X, int Y);
  std::vector<raster::Argb> PixelsOf(const raster::IntRect& Area);
  size_t CountPixels(const CElement* Element, raster::Argb Colour);

  rig::Screen Screen;
  CPageContainer* Page;
  std::vector<REPORT> Reports;
  std::function<void(const WIDGET_EVENT&, ItemValue&, CWidget&)> Owner;

 private:
  static void Record(WidgetItemId Item, const WIDGET_EVENT& Event, ItemValue& Value, CWidget& Sender);
};

using testing::ElementsAre;
using testing::IsEmpty;
