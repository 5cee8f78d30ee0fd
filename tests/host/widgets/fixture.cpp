#include "tests/host/widgets/fixture.h"

#include <algorithm>
#include <map>

#include "toolkit/images/image_cache.h"

void ShowInvalidRangeMessage(void*) {
  ++gApplication.InvalidRangeMessages;
}

void ShowLineLimitWarning() {
  ++gApplication.LineLimitWarnings;
}

EFI_STATUS EnterHostedWindowMode(HostedInputMode Mode) {
  gApplication.InputMode = Mode;
  return EFI_SUCCESS;
}

void LeaveHostedWindowMode() {
  gApplication.InputMode = HostedInputMode::None;
}

bool HostedWindowKeepsMode() {
  return false;
}

WidgetTest::WidgetTest()
    : Page(Screen.Add<CPageContainer>(Screen.Layer(), {{Width, 1024}, {Height, 768}, {BackgroundColour, kCanvas}})) {}

void WidgetTest::Record(WidgetItemId Item, const WIDGET_EVENT& Event, ItemValue& Value, CWidget& Sender) {
  auto& Test = *static_cast<WidgetTest*>(Item);
  Test.Reports.push_back({Event.Code, Value});
  if (Test.Owner)
    Test.Owner(Event, Value, Sender);
}

void WidgetTest::Feed(CWidget* Widget, ValueStyle Style, ItemValue Value, ItemData Data) {
  Widget->SetItemData(std::move(Data));
  Widget->SetValueStyle(Style);
  Widget->SetText(std::move(Value));
}

void WidgetTest::SetState(CWidget* Widget, WidgetState State) {
  Widget->SetState(State);
  Widget->RegisterFocusable();
}

void WidgetTest::Focus(CWidget* Widget) {
  SetFocusElement(Widget->GetElement());
  Screen.Update();
  Reports.clear();
}

void WidgetTest::Press(UINT16 ScanCode, int Times) {
  for (; Times > 0; --Times)
    Screen.Press(ScanCode);
}

void WidgetTest::DestroyPage() {
  if (CElement* Element = Screen.Layer()->GetFirstChild())
    Screen.Layer()->RemoveChild(Element);
}

std::vector<WidgetEventCode> WidgetTest::TakeCodes() {
  std::vector<WidgetEventCode> Codes;
  for (const REPORT& Report : std::exchange(Reports, {}))
    Codes.push_back(Report.Code);
  return Codes;
}

std::vector<ItemValue> WidgetTest::TakeCommits() {
  std::vector<ItemValue> Values;
  for (const REPORT& Report : std::exchange(Reports, {})) {
    if (Report.Code == WidgetEventCode::Commit)
      Values.push_back(Report.Value);
  }
  return Values;
}

std::vector<UINT64> WidgetTest::TakeNumbers() {
  std::vector<UINT64> Numbers;
  for (const ItemValue& Value : TakeCommits())
    Numbers.push_back(Value.AsNumber());
  return Numbers;
}

const EFI_GUID& WidgetTest::Swatch(raster::Argb Colour) {
  static std::map<raster::Argb, EFI_GUID> Keys;
  const EFI_GUID& Key = Keys[Colour] = {.Data1 = Colour};
  RegisterPixelImage(std::array{Colour}, 1, 1, Key);
  return Key;
}

std::vector<raster::Argb> WidgetTest::PixelsOf(const raster::IntRect& Area) {
  Screen.Update();
  std::vector<raster::Argb> Pixels;
  for (int Row = Area.Top; Row < Area.Bottom; ++Row) {
    for (int Column = Area.Left; Column < Area.Right; ++Column)
      Pixels.push_back(raster::WithAlpha(rig::Pixel(Column, Row), raster::kOpaque));
  }
  return Pixels;
}

raster::Argb WidgetTest::ColourAt(const CElement* Element, int Across, int Down) {
  return PixelsOf(raster::IntRect::FromSize(Element->GetAbsX() + Across, Element->GetAbsY() + Down, 1, 1))[0];
}

size_t WidgetTest::CountPixels(const CElement* Element, raster::Argb Colour) {
  const std::vector<raster::Argb> Pixels = PixelsOf(Element->GetBounds());
  return std::count(Pixels.begin(), Pixels.end(), Colour);
}
