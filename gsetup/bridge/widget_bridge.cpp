#include "gsetup/bridge/widget_bridge.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "forms/expression/conditions.h"
#include "gsetup/bridge/item_events.h"
#include "gsetup/bridge/view.h"
#include "gsetup/bridge/widget_factory.h"
#include "toolkit/core/scale.h"
#include "toolkit/core/screen.h"
#include "toolkit/input/focus.h"
#include "toolkit/widgets/widget.h"

namespace {

bool TakesFocus(const ITEM_NODE& Node) {
  using enum ITEM_WIDGET_KIND;
  switch (Node.Kind) {
    case Button:
    case CheckBox:
    case ListBox:
    case EditBox:
    case PopupSelect:
    case ListRowItem:
    case MultiLineEditor:
    case Clock:
    case DateEditor:
    case TimeEditor:
    case ImageButton:
    case TextField:
    case TreeNode: return Node.Definition.Subtype != ITEM_SUBTYPE::PointerOnly;
    default: return false;
  }
}

// Null when the parent has no widget yet, or one that takes no children.
CElement* GetParentElement(const ITEM_NODE& Node) {
  if (!Node.Parent)
    return GetScreenController().GetPageLayer();
  return Node.Parent->Widget ? Node.Parent->Widget->GetContentElement() : Node.Parent->Element;
}

// Most are large and draw nothing of their own. A colour or a picture gives one its surface back.
bool OnlyHoldsOthers(const ITEM_NODE& Node) {
  using enum ITEM_WIDGET_KIND;
  const auto DrawsBox = [](const PROPERTY_ITEM& Property) {
    return Property.Id == PropertyId::FillOn || Property.Id == PropertyId::BorderOn;
  };
  return Node.Kind >= Page && Node.Kind != TreeNode && Node.Kind != FanCurveChart &&
         std::none_of(Node.Properties.begin(), Node.Properties.end(), DrawsBox);
}

void BindNodeToWidget(ITEM_NODE& Node) {
  if (OnlyHoldsOthers(Node))
    Node.Element->SetHasContent(false);
  Node.Widget->SetItemId(&Node);
  Node.Widget->SetCallback(OnSetupItemEvent);
  ApplyNodeProperties(Node);
  Node.Widget->SetFocusable(TakesFocus(Node));
}

// Whether the node has an element afterwards.
bool EnsureNodeWidget(ITEM_NODE& Node) {
  if (Node.Element)
    return true;
  CElement* Parent = GetParentElement(Node);
  if (!Parent)
    return false;

  Node.Dirty = DirtyLevel::Data;
  Node.Definition.ShownState.reset();
  if (Node.Kind == ITEM_WIDGET_KIND::BareElement) {
    Node.Element = new CElement(Parent);
    Node.Element->SetSize(GetScreenController().GetScreenWidth(), GetScreenController().GetScreenHeight());
  } else if ((Node.Widget = CreateWidgetForNode(Node.Kind, Parent))) {
    Node.Element = Node.Widget->GetElement();
    // One that is to stay hidden never shows where its properties place it.
    if (!Node.Definition.Control && Node.Definition.Data.State == ItemState::Hidden)
      Node.Element->SetVisible(false);
    BindNodeToWidget(Node);
  }
  return Node.Element != nullptr;
}

// Whether the widget was given anything.
bool ApplyNodeContent(ITEM_NODE& Node, DirtyLevel Level) {
  ITEM_CONTENT Content = GetItemContent(Node);
  if (Content.Style == ValueStyle::None || !Node.Widget)
    return false;

  std::optional<ITEM_CONTENT>& Shown = Node.Definition.Shown;
  const bool NewData = !Shown || (Level >= DirtyLevel::Data && Content.Data != Shown->Data);
  if (!NewData && Content.Value == Shown->Value)
    return false;

  if (NewData)
    Node.Widget->SetItemData(Content.Data);
  else
    Content.Data = std::move(Shown->Data);
  Node.Widget->SetValueStyle(Content.Style);
  Node.Widget->SetText(Content.Value);
  Shown = std::move(Content);
  return true;
}

void ApplyNodeState(ITEM_NODE& Node, ItemState State) {
  if (Node.Widget)
    Node.Widget->SetState(static_cast<WidgetState>(State));
  else
    Node.Element->SetVisible(State != ItemState::Hidden);
}

void UnregisterFocusableNodes(ITEM_NODE& Tree) {
  ForEachNode(Tree, [](ITEM_NODE& Node) {
    if (Node.Element && Node.Element->GetFocusable())
      AddFocusElement(Node.Element, false);
  });
}

void RefreshNode(ITEM_NODE& Node, bool HasKeyboard) {
  if (Node.Dirty == DirtyLevel::Widgets)
    DestroyNodeWidgets(Node);
  if (!EnsureNodeWidget(Node))
    return;

  const DirtyLevel Level = Node.Dirty;
  const std::optional<ItemState> OldState = Node.Definition.ShownState;
  const ItemState State = Level == DirtyLevel::Clean ? *OldState : GetNodeCondition(Node);
  Node.Definition.ShownState = State;

  // A hidden subtree keeps its dirty levels, and makes its widgets, for when it shows.
  bool NewContent = false;
  if (State != ItemState::Hidden) {
    Node.Dirty = DirtyLevel::Clean;
    // Children first, because a reorder list's value names its rows.
    for (const auto& Child : Node.Children)
      RefreshNode(*Child, HasKeyboard);
    NewContent = Level >= DirtyLevel::Value && ApplyNodeContent(Node, Level);
  }

  if (State != OldState || NewContent)
    ApplyNodeState(Node, State);
  if (State != OldState && HasKeyboard)
    RegisterFocusableNodes(Node);
}

// The widgets themselves belong to the element tree.
void ClearWidgetPointers(ITEM_NODE& Tree) {
  ForEachNode(Tree, [](ITEM_NODE& Each) {
    // A widget whose handler is running outlives this, and must not report to a node that may be gone.
    if (Each.Widget)
      Each.Widget->SetCallback(nullptr);
    Each.Widget = nullptr;
    Each.Element = nullptr;
  });
}

}  // namespace

void CreateNodeWidgets(ITEM_NODE& Node) {
  if (!EnsureNodeWidget(Node))
    return;
  for (const auto& Child : Node.Children)
    CreateNodeWidgets(*Child);
}

void ApplyNodeProperties(ITEM_NODE& Node) {
  if (!Node.Widget)
    return;
  std::vector<PROPERTY_ITEM> Scaled;
  Scaled.reserve(Node.Properties.size() + 2);
  for (const PROPERTY_ITEM& Property : Node.Properties)
    Scaled.push_back(Property.Scaled(gLayoutScaleX, gLayoutScaleY));
  if (Node.Definition.Data.Tooltip || Node.Definition.Data.On.Hover)
    Scaled.emplace_back(PropertyId::HoverNotify, true);
  if (Node.Definition.Subtype == ITEM_SUBTYPE::PointerOnly)
    Scaled.emplace_back(PropertyId::NotifyUnfocusable, true);
  Node.Widget->ApplyProperties(Scaled);

  // Widgets lay their text out when they are given it.
  Node.Definition.Shown.reset();
  Node.Mark(DirtyLevel::Data);
}

void DestroyNodeWidgets(ITEM_NODE& Node) {
  CElement* Element = Node.Element;
  if (!Element)
    return;
  ClearWidgetPointers(Node);
  Element->GetParent()->RemoveChild(Element);
}

void MarkNodeValueChanged(ITEM_NODE& Node) {
  ForEachNode(Node, [](ITEM_NODE& Each) { Each.Mark(DirtyLevel::Data); });
}

void ApplyDirtyLevels(ITEM_NODE& Node) {
  for (const ITEM_NODE* Ancestor = Node.Parent; Ancestor; Ancestor = Ancestor->Parent) {
    if (Ancestor->Definition.ShownState == ItemState::Hidden)
      return;
  }
  const bool IsOnTop = &Node.Root() == GetShownTree();
  const HII_READ_SCOPE Reads;
  if (IsOnTop || Node.Root().Element)
    RefreshNode(Node, IsOnTop);
}

void RefreshSubtree(ITEM_NODE& Node) {
  MarkNodeValueChanged(Node);
  ApplyDirtyLevels(Node);
}

void RegisterFocusableNodes(ITEM_NODE& Node) {
  if (Node.Definition.ShownState == ItemState::Hidden)
    return UnregisterFocusableNodes(Node);
  if (Node.Widget)
    Node.Widget->RegisterFocusable();
  for (const auto& Child : Node.Children)
    RegisterFocusableNodes(*Child);
}

ITEM_CONTENT GetItemContent(const ITEM_NODE& Node) {
  const STATIC_ITEM_DATA& Data = Node.Definition.Data;
  if (Data.Literal)
    return TextContent(*Data.Literal);
  if (Data.Source)
    return Data.Source(Node);
  return Data.Text ? TextContent(GetHiiText(Data.Text)) : ITEM_CONTENT{};
}

ItemState GetNodeCondition(const ITEM_NODE& Node) {
  const ITEM_DEFINITION& Definition = Node.Definition;
  if (Definition.Subtype == ITEM_SUBTYPE::QuestionPart)
    return Node.Parent->Definition.ShownState.value_or(ItemState::Normal);
  if (!Definition.Control)
    return Definition.Data.State;

  switch (EvaluateControlCondition(*Definition.Control)) {
    case CONDITION_STATE::Suppressed: return ItemState::Hidden;
    case CONDITION_STATE::GrayedOut: return ItemState::Grayed;
    default: break;
  }
  const bool Locked = Definition.Subtype == ITEM_SUBTYPE::QuestionRow && Definition.Control->Has(kControlReadOnly);
  return Locked ? ItemState::Grayed : ItemState::Normal;
}
