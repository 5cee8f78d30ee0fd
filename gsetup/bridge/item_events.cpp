#include "gsetup/bridge/item_events.h"

#include "gsetup/actions/hot_keys.h"
#include "gsetup/bridge/view.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "string_ids.h"
#include "toolkit/application.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/widgets/widget.h"

namespace {

// The editor that asked for the pause.
WeakNode gPausingEditor;

// A copy of the handler runs, since it may destroy the node that holds the original.
void Run(ItemHandler Handler, ITEM_NODE& Node, const ItemValue& Value = {}) {
  Handler(Node, Value);
}

void OnCommit(ITEM_NODE& Node, const ItemValue& Value) {
  // The widget may be showing an edit that its owner will refuse, so the next refresh must reach it.
  Node.Definition.Shown.reset();
  Run(Node.Definition.Data.Handler, Node, Value);
}

void OnCancel(ITEM_NODE& Node) {
  for (ITEM_NODE* Owner = &Node; Owner; Owner = Owner->Parent) {
    if (Owner->Definition.Data.On.Cancel)
      return Run(Owner->Definition.Data.On.Cancel, *Owner);
  }
  if (Node.Root().IsPopup())
    DismissPopup();
}

void OnTick(ITEM_NODE& Node, const ItemValue& Value) {
  if (Value.AsNumber() == kPauseRefresh)
    gPausingEditor = &Node;
  else if (Value.AsNumber() == kResumeRefresh)
    gPausingEditor = nullptr;
  else if (&Node.Root() == GetShownTree())
    Run(Node.Definition.Data.On.Tick, Node);
}

void OnHover(ITEM_NODE& Node, bool Inside) {
  if (const UINT16 Tooltip = Node.Definition.Data.Tooltip)
    Inside ? ShowTooltip(Tooltip) : HideTooltip();
  Run(Node.Definition.Data.On.Hover, Node, ItemValue::Number(Inside));
}

void OnFocus(ITEM_NODE& Node, bool Gained) {
  Run(Node.Definition.Data.On.Focus, Node, ItemValue::Number(Gained));
}

// A click on a question's prompt stands for one on its row.
void OnTextClicked(ITEM_NODE& Node) {
  if (Node.Parent && Node.Parent->Definition.Subtype == ITEM_SUBTYPE::QuestionRow)
    FocusNode(*Node.Parent);
}

// Only a root's keys count: nested containers and password boxes offer the same keys on their way up.
void OnUnusedKey(ITEM_NODE& Node) {
  if (Node.Parent)
    return;
  const KEY_RECORD Key = GetInputManager().GetKeyData();
  const bool IsScreenCapture = Key.Key.ScanCode == SCAN_F12;
  if (Node.Definition.Data.On.Key && !IsScreenCapture)
    Run(Node.Definition.Data.On.Key, Node);
  else if (!IsModalTreeRunning() || IsScreenCapture)
    DispatchHotKey(Key);
}

bool IsPage(const ITEM_NODE& Node) {
  using enum ITEM_WIDGET_KIND;
  return Node.Kind == Page || Node.Kind == AnimatedPage;
}

}  // namespace

void OnSetupItemEvent(WidgetItemId Item, const WIDGET_EVENT& Event, ItemValue& Value, CWidget&) {
  ITEM_NODE& Node = *static_cast<ITEM_NODE*>(Item);
  using enum WidgetEventCode;
  switch (Event.Code) {
    case Commit: return OnCommit(Node, Value);
    case Cancel:
      if (IsPage(Node))
        Value = ItemValue::Number(true);  // handled, or each enclosing page would cancel once more
      return OnCancel(Node);
    case Tick: return OnTick(Node, Value);
    case RowFocus: return OnFocus(Node, !Value.HasValue());
    case FocusGained: return OnFocus(Node, true);
    case FocusLost: return OnFocus(Node, false);
    case PointerEntered: return OnHover(Node, true);
    case PointerLeft: return OnHover(Node, false);
    case EditStarted: return Run(Node.Definition.Data.On.EditStarted, Node);
    case TextClicked: return OnTextClicked(Node);
    case PageFocused: return;
  }
  OnUnusedKey(Node);
}

void ShowInvalidRangeMessage(void* Item) {
  const WeakNode EditBox = static_cast<ITEM_NODE*>(Item);
  MessageBoxIds(STR_ERROR, STR_INVALID_INPUT_RANGE);
  if (EditBox)
    ShowItemTree(&EditBox->Root(), EditBox);
}

bool IsPageRefreshPaused() {
  return gPausingEditor != nullptr;
}
