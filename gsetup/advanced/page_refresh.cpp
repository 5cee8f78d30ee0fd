/*
 * Counts down the rows of the current page and the parts inside them, and reads again what has
 * come due. ScheduleRowRefresh sets the intervals when a row is made, and RefreshCountdown takes
 * one step per call. A due row is marked as changed and its question loaded or its driver called;
 * the marks are applied to the list at the end of the pass.
 */
#include "gsetup/advanced/page_refresh.h"

#include <algorithm>

#include "forms/browser/callbacks.h"
#include "forms/storage/question_value.h"
#include "forms/storage/special_controls.h"
#include "gsetup/advanced/navigation.h"
#include "gsetup/bridge/item_events.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/session/pointer_source.h"
#include "toolkit/application.h"
#include "toolkit/core/element.h"

namespace {

constexpr UINT16 kMonitorFormId = 10013;
constexpr UINT8 kPollSeconds = 3;

// An action under a condition that compares with this value has its driver renew the row above it.
constexpr UINT16 kTextRenewingAction = 11;

// A one-of of the monitor form whose driver supplies a sensor's reading each time that it is asked.
bool IsSensor(const SETUP_CONTROL_RECORD& Control) {
  // A one-of that has refresh ticks of its own does not count as a sensor; it is loaded again like
  // an ordinary question.
  return Control.Kind == CONTROL_KIND::OneOf && Control.IsInteractive() && Control.RefreshTicks() == 0 &&
         IsMainSetForm(Control.PageIndex, kMonitorFormId);
}

UINT8 GetRefreshSeconds(const SETUP_CONTROL_RECORD& Control) {
  const int Ticks = Control.RefreshTicks();
  if (Ticks == 0)
    return IsSensor(Control) ? kPollSeconds : 0;
  // Twenty ticks give 20 for an action, 4 for a date or time and 2 for the rest. The lower bound
  // of 1 matters because 0 would mean no refresh: a numeric with 3 ticks still gets 1.
  switch (Control.Kind) {
    case CONTROL_KIND::Action: return Ticks;
    case CONTROL_KIND::Date:
    case CONTROL_KIND::Time: return std::max(Ticks / 5, 1);
    default: return std::max(Ticks / 10, 1);
  }
}

void StartCountdown(ITEM_NODE& Node, UINT8 Seconds) {
  Node.Definition.RefreshCountdown = Node.Definition.RefreshInterval = Seconds;
}

bool CountDown(ITEM_NODE& Node) {
  ITEM_DEFINITION& Definition = Node.Definition;
  // The interval is tested first, so a node that does not refresh never has its counter
  // decremented. An interval of 3 comes due on every third call.
  if (Definition.RefreshInterval == 0 || --Definition.RefreshCountdown != 0)
    return false;
  Definition.RefreshCountdown = Definition.RefreshInterval;
  return true;
}

// Takes a copy, because a driver's callback may rebuild the row.
void ReadAgain(SETUP_CONTROL_RECORD Control) {
  if (IsSensor(Control)) {
    if (IsPointerBusy())
      return;
    SaveCallbackOldValue(nullptr);
    RunQuestionCallback(Control, EngineAction::Changing);
  } else if (Control.Kind != CONTROL_KIND::Action) {
    LoadQuestionValue(Control);
  } else if (Control.IsInteractive() && GetConditionCompareValue(Control) == kTextRenewingAction) {
    RunStringQuestionCallback(Control);
  }
}

void TickRow(ITEM_NODE& Row, ITEM_NODE* RowAbove) {
  for (const auto& Part : Row.Children) {
    // CountDown stands first so that the count goes on while the part is off screen or the pointer
    // is busy. A turn that falls due then is skipped, and the next comes a full interval later.
    if (CountDown(*Part) && Part->Element && Part->Element->IsOnScreen() && !IsPointerBusy())
      Part->Mark(DirtyLevel::Value);
  }
  if (!CountDown(Row))
    return;
  MarkNodeValueChanged(Row);
  // An action's driver may renew the text of the row above, so that row is marked as well.
  if (RowAbove && Row.Definition.Control->Kind == CONTROL_KIND::Action)
    MarkNodeValueChanged(*RowAbove);
  // Must stay last: the callback may rebuild the rows, after which Row and RowAbove can no longer
  // be used.
  ReadAgain(*Row.Definition.Control);
}

}  // namespace

void ScheduleRowRefresh(ITEM_NODE& Row) {
  StartCountdown(Row, GetRefreshSeconds(*Row.Definition.Control));
  for (const auto& Part : Row.Children) {
    if (Part->Kind == ITEM_WIDGET_KIND::TitledPicture)
      StartCountdown(*Part, kPollSeconds);
  }
}

void RefreshCountdown() {
  if (!GetCurrentPageNode() || !gTransitionIdle || IsPageRefreshPaused())
    return;
  // The page's first child is its row list. It is held weakly, and its size read anew in each
  // round, because a driver's callback may replace the list or its rows during the loop.
  const WeakNode Rows = GetCurrentPageNode()->Children.front().get();
  for (UINTN Index = 0; Rows && Index < Rows->Children.size(); ++Index)
    TickRow(*Rows->Children[Index], Index > 0 ? Rows->Children[Index - 1].get() : nullptr);
  if (Rows)
    ApplyDirtyLevels(*Rows);
}
