#include "gsetup/bridge/view.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/theme.h"
#include "gsetup/popups/hosted_window.h"
#include "toolkit/core/loop.h"
#include "toolkit/core/scale.h"
#include "toolkit/core/screen.h"
#include "toolkit/core/timer.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/input_manager.h"
#include "toolkit/overlay/cursor_sprite.h"
#include "toolkit/overlay/tool_tip.h"
#include "toolkit/text/text_label.h"

namespace {

constexpr UINT32 kPageTimerTicks = 1000 / CTimer::kTickMs;

// A tooltip hangs below the pointer and keeps clear of the screen's edges.
constexpr int kTooltipWidth = 190;
constexpr int kTooltipDrop = 24;
constexpr int kTooltipMargin = 10;

// A page and the popups over it, from the bottom up. Every other tree is invisible.
std::vector<WeakNode> gVisibleTrees;
WeakNode gShownTree;
WeakNode gMainTree;
WeakNode gModalTree;
unsigned gModalDepth;
CElementTimer gPageTimer;
bool gHostedWindowPutAway;

void CoverTree(ITEM_NODE* Tree) {
  if (!Tree || !Tree->Element)
    return;
  Tree->Element->SetVisible(false);
  if (Tree->IsPopup()) {
    Tree->LastFocus = nullptr;
    GetInputManager().SwallowClicksAfterClose();
  }
}

void PutOnTop(ITEM_NODE& Tree) {
  std::erase(gVisibleTrees, nullptr);
  auto Covered = std::find(gVisibleTrees.begin(), gVisibleTrees.end(), &Tree);
  if (Covered == gVisibleTrees.end() && !Tree.IsPopup())
    Covered = gVisibleTrees.begin();
  for (auto Each = Covered; Each != gVisibleTrees.end(); ++Each) {
    if (*Each != &Tree)
      CoverTree(*Each);
  }
  gVisibleTrees.erase(Covered, gVisibleTrees.end());
  gVisibleTrees.emplace_back(&Tree);

  if (!Tree.Element->GetVisible())
    Tree.Element->SetVisible(true);
  if (Tree.Element->GetNextSibling())
    Tree.Element->RaiseSelf();
}

// The node whose widget holds the element: its own element, or a part of it such as a field of an open panel.
ITEM_NODE* FindOwningNode(ITEM_NODE& Tree, const CElement* Element) {
  for (; Element; Element = Element->GetParent()) {
    if (ITEM_NODE* Node = FindNode(Tree, [Element](const ITEM_NODE& Each) { return Each.Element == Element; }))
      return Node;
  }
  return nullptr;
}

// Losing the focus commits a pending edit, which may run any handler and show dialogs of its own. A part of a widget
// that has the focus keeps its widget as it is, so that an open panel is still open when the tree comes back.
void TakeKeyboardFromShownTree() {
  const WeakNode Tree = gShownTree;
  const Weak<CElement> FocusedElement = FindFocusElement(FocusQuery::Current);
  const WeakNode Focused = Tree ? FindOwningNode(*Tree, FocusedElement) : nullptr;
  CancelPointerPress();
  GetScreenController().GetCursor()->SetShape(CursorShape::Arrow);
  if (Focused && Focused->Element == FocusedElement)
    UnfocusElement(Focused->Element);
  ClearFocusList();
  if (Tree && Focused) {
    Tree->LastFocus = Focused;
    Tree->LastFocusElement = FocusedElement;
  }
}

void ArrangeHostedWindow(const ITEM_NODE& Tree) {
  const ITEM_SUBTYPE Role = Tree.Definition.Subtype;
  const bool PutAway = Role == ITEM_SUBTYPE::DialogRoot || Role == ITEM_SUBTYPE::LauncherRoot;
  if (gHostedWindowPutAway ? !PutAway : PutAway && IsHostedWindowActive()) {
    ToggleHostedWindow();
    gHostedWindowPutAway = PutAway;
  } else if (IsHostedWindowActive()) {
    RaiseHostedWindow();
  }
}

bool IsHidden(const ITEM_NODE& Node) {
  return Node.Definition.ShownState == ItemState::Hidden;
}

bool IsWithinHidden(const ITEM_NODE* Node) {
  return Node && (IsHidden(*Node) || IsWithinHidden(Node->Parent));
}

CElement* FindFocusTarget(const ITEM_NODE& Node) {
  if (!Node.Element || IsHidden(Node))
    return nullptr;
  if (Node.LastFocus && Node.LastFocus != &Node && !IsWithinHidden(Node.LastFocus)) {
    if (CElement* Target = FindFocusTarget(*Node.LastFocus))
      return Target;
  }
  if (Node.Element->GetFocusable() && Node.Element->GetNormalState())
    return Node.Element;
  for (const auto& Child : Node.Children) {
    if (CElement* Target = FindFocusTarget(*Child))
      return Target;
  }
  return nullptr;
}

}  // namespace

void ShowItemTree(ITEM_NODE* NewTree, ITEM_NODE* NewFocus) {
  const WeakNode Tree = NewTree;
  const WeakNode Focus = NewFocus;
  if (!Tree)
    return;
  HideTooltip();
  const bool Switching = Tree != gShownTree;
  if (Switching)
    TakeKeyboardFromShownTree();
  if (!Tree)
    return;

  gShownTree = Tree;
  ApplyDirtyLevels(*Tree);
  PutOnTop(*Tree);
  if (Switching) {
    ClearFocusList();  // so that the focus order is the tree's own
    RegisterFocusableNodes(*Tree);
  }
  SetDefaultKeyElement(Tree->Element);
  if (gPageTimer.IsRunning())
    gPageTimer.SetElement(Tree->Element);
  else
    gPageTimer.Start(Tree->Element, kPageTimerTicks);
  ArrangeHostedWindow(*Tree);

  if (Focus && FocusNode(*Focus))
    return;
  if (!Switching || !FocusNode(*Tree))
    EnsureFocus();
}

ITEM_NODE* GetShownTree() {
  return gShownTree;
}

ITEM_NODE* GetMainTree() {
  return gMainTree;
}

void SetMainTree(ITEM_NODE* Tree) {
  gMainTree = Tree;
}

void ShowMainTree() {
  ShowItemTree(gMainTree);
}

void DismissPopup() {
  std::erase(gVisibleTrees, nullptr);
  if (!IsModalTreeRunning())
    ShowMainTree();
  else if (gModalTree && gShownTree != gModalTree && gVisibleTrees.size() > 1)
    ShowItemTree(gVisibleTrees[gVisibleTrees.size() - 2]);
  else
    EndModalTree();
}

void RefreshMainPanes() {
  ItemScreen::MarkAllChanged();
  if (gMainTree)
    ApplyDirtyLevels(*gMainTree);
}

void RunModalTree(ITEM_NODE& Tree, ITEM_NODE* Focus) {
  const WeakNode Beneath = gShownTree;
  const WeakNode Modal = &Tree;
  const WeakNode OuterModal = gModalTree;
  ShowItemTree(Modal, Focus);
  if (Modal) {
    gModalTree = Modal;
    ++gModalDepth;
    // Only what the user does after seeing the dialog reaches it.
    GetInputManager().HoldForReading();
    RunModalLoop();
    --gModalDepth;
    gModalTree = OuterModal;
  }
  ShowItemTree(Beneath && Beneath != Modal ? Beneath : gMainTree);
}

void EndModalTree() {
  if (IsModalTreeRunning())
    QuitModalLoop();
}

bool IsModalTreeRunning() {
  return gModalDepth > 0;
}

ITEM_NODE* FindFocusedNode(ITEM_NODE& Tree) {
  const CElement* Focused = FindFocusElement(FocusQuery::Current);
  return Focused ? FindNode(Tree, [Focused](const ITEM_NODE& Node) { return Node.Element == Focused; }) : nullptr;
}

bool FocusNode(ITEM_NODE& Node) {
  Ref<CElement> Target = IsWithinHidden(&Node) ? nullptr : FindFocusTarget(Node);
  if (!Target)
    return false;
  // The part of the widget that had the focus, when the widget still lists it.
  CElement* const Part = Node.LastFocusElement;
  const bool InPart = Part && Part != Target && Target->Contains(Part);
  if (InPart)
    SetFocusElement(Part);
  if (InPart && FindFocusElement(FocusQuery::Current) == Part)
    Target = Part;
  else
    SetFocusElement(Target);
  RunDeferredUpdates();  // rows have their final places only after this
  Target->PostEventToAncestor(EventId::ScrollFocusIntoView);
  return true;
}

void StyleTooltip() {
  CToolTip& Tip = *GetScreenController().GetToolTip();
  Tip.GetElement()->SetBackgroundColour(Theme::kRaised);
  Tip.GetLabel().GetElement()->SetTextColour(Theme::kInk);
}

void ShowTooltip(UINT16 Text) {
  const CScreenController& Screen = GetScreenController();
  CElement& Window = *Screen.GetToolTip()->GetElement();
  Window.SetWidth(ScaleX(kTooltipWidth));
  Screen.GetToolTip()->SetText(GetHiiText(Text));
  Window.SetPosition(
      std::min(GetInputManager().GetPointerX(), Screen.GetScreenWidth() - Window.GetWidth() - kTooltipMargin),
      std::min(GetInputManager().GetPointerY() + kTooltipDrop, Screen.GetScreenHeight() - Window.GetHeight()));
  Window.SetVisible(true);
}

void HideTooltip() {
  if (CElement& Window = *GetScreenController().GetToolTip()->GetElement(); Window.GetVisible())
    Window.SetVisible(false);
}

void ResetView() {
  gPageTimer.Stop();
  gVisibleTrees = {};
  gHostedWindowPutAway = false;
}
