/*
 * Lays out groups of labelled hardware readings in a panel of the advanced frame, then keeps them
 * fresh one at a time. Building appends the nodes, collects the value nodes in gValues and fills
 * each once; a tick renews the next value in turn and, when a round is complete, first applies the
 * whole panel's changes. The build must come before the first tick, which indexes gValues.
 */
#include "gsetup/advanced/monitor_summary.h"

#include "gsetup/advanced/advanced_frame.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/layouts/advanced_frame_layout.h"
#include "gsetup/readouts/board_readouts.h"
#include "gsetup/session/pointer_source.h"

namespace {

using Frame = AdvancedFrameLayout;
using enum MAIN_PAGE_INFO;

struct READOUT_ROW {
  UINT16 Label;
  MAIN_PAGE_INFO Info;
};

struct READOUT_GROUP {
  UINT16 Title;
  // Only refers to its elements, so a group must not outlive the list it was initialized from. The
  // table below has static lifetime and so keeps its lists alive.
  std::initializer_list<READOUT_ROW> Rows;
};

constexpr READOUT_GROUP kGroups[] = {
    {STR_MONITOR_CPU,
     {{STR_MONITOR_CPU_FREQUENCY, CpuSpeed},
      {STR_MONITOR_CPU_TEMPERATURE, CpuTemperature},
      {STR_MONITOR_BASE_CLOCK, BaseClock},
      {STR_MONITOR_RATIO, CpuRatio},
      {STR_MONITOR_CORE_VOLTAGE, CoreVoltage}}},
    {STR_MONITOR_MEMORY,
     {{STR_MONITOR_MEMORY_FREQUENCY, MemorySpeed},
      {STR_MONITOR_MEMORY_VOLTAGE, MemoryVoltage},
      {STR_MONITOR_CAPACITY, MemorySize}}},
    {STR_MONITOR_VOLTAGE, {{STR_MONITOR_12V, Rail12V}, {STR_MONITOR_5V, Rail5V}, {STR_MONITOR_3V3, Rail3V3}}},
};

// The cells stand two to a line; an odd last one has its line to itself.
constexpr int kFirstGroupTop = 30;
constexpr int kLeft = 12;
constexpr int kCellWidth = 82;
constexpr int kCellHeight = 54;
constexpr int kHeadingDrop = 14;
constexpr int kHeadingHeight = 48;
constexpr int kValueDrop = 19;

std::vector<WeakNode> gValues;
// Index of the value whose turn is next. It may equal the size of gValues, which means that a
// round is complete.
UINTN gNextValue;

ITEM_NODE& AddPart(LAYOUT_RECORD Row, int X, int Y) {
  Row.Parent = Frame::Monitor;
  ITEM_NODE& Node = gAdvancedFrame.Append(Row);
  Node.SetProperty({PropertyId::X, X});
  Node.SetProperty({PropertyId::Y, Y});
  return Node;
}

ITEM_NODE& AddText(NodeId Key, UINT16 Text, int X, int Y) {
  return AddPart({.Kind = Frame::StaticText, .Key = Key, .Text = Text}, X, Y);
}

// Returns the group's bottom.
int AddGroup(const READOUT_GROUP& Group, int Top) {
  AddPart({.Kind = Frame::Picture, .Key = Frame::MonitorRule}, 0, Top);
  AddText(Frame::MonitorHeading, Group.Title, kLeft, Top + kHeadingDrop);

  const int Count = static_cast<int>(Group.Rows.size());
  int Cell = 0;
  for (const READOUT_ROW& Row : Group.Rows) {
    // Cell 3 of the first group stands in the second column of the second line: X = 12 + 82 = 94
    // and Y = 30 + 48 + 54 = 132.
    const int X = kLeft + Cell % 2 * kCellWidth;
    const int Y = Top + kHeadingHeight + Cell / 2 * kCellHeight;
    ITEM_NODE& Label = AddText(Frame::MonitorLabel, Row.Label, X, Y);
    ITEM_NODE& Value = AddText(Frame::MonitorValue, STR_NOT_AVAILABLE, X, Y + kValueDrop);
    // Renew reads the argument back to know which reading this node shows.
    Value.Definition.Data.Argument = static_cast<UINTN>(Row.Info);
    gValues.emplace_back(&Value);
    // Cell has been incremented by now, so it equals Count on the last cell. The fifth of five
    // gets both columns, 164 wide.
    if (++Cell == Count && Count % 2 != 0) {
      Label.SetProperty({PropertyId::Width, 2 * kCellWidth});
      Value.SetProperty({PropertyId::Width, 2 * kCellWidth});
    }
  }
  // Rounds up to whole lines: five cells take three, so the first group ends at 30 + 48 + 3 * 54 =
  // 240, where the next one starts.
  return Top + kHeadingHeight + (Count + 1) / 2 * kCellHeight;
}

// A read-out that gives no text keeps its last one.
void Renew(ITEM_NODE& Value) {
  if (const auto Text = FillMainPageInfo(static_cast<MAIN_PAGE_INFO>(Value.Definition.Data.Argument)))
    Value.SetText(*Text);
}

}  // namespace

void BuildMonitorSummary() {
  gValues.clear();
  gNextValue = 0;
  int Top = kFirstGroupTop;
  for (const READOUT_GROUP& Group : kGroups)
    Top = AddGroup(Group, Top);
  for (ITEM_NODE* Value : gValues)
    Renew(*Value);
}

void TopBarInfoTick() {
  // The turn does not advance either, so no value is passed over.
  if (IsPointerBusy())
    return;
  // With eleven values, the twelfth tick applies the round and then renews the first value for the
  // next one.
  if (gNextValue == gValues.size()) {
    ApplyDirtyLevels(gAdvancedFrame[Frame::Monitor]);
    gNextValue = 0;
  }
  Renew(*gValues[gNextValue++]);
}
