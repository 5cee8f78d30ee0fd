#include "gsetup/items/item_node.h"

#include <algorithm>
#include <utility>

#include "forms/tables/records.h"
#include "gsetup/bridge/widget_bridge.h"

namespace {

void ApplyStyleRows(std::vector<PROPERTY_ITEM>& Properties, const STYLE_TEMPLATE_ENTRY& Entry) {
  using enum PropertyId;
  Properties.assign(Entry.Look.begin(), Entry.Look.end());
  const PROPERTY_ITEM Box[] = {
      {X, Entry.Box.X}, {Y, Entry.Box.Y}, {Width, Entry.Box.Width}, {Height, Entry.Box.Height}};
  for (const PROPERTY_ITEM& Measure : Box) {
    if (Measure.Int() != 0)
      Properties.push_back(Measure);
  }
  if (const auto [Normal, Active] = Entry.Icon; Normal != 0) {
    const UINT16 Lit = Active ? Active : Normal;
    Properties.insert(Properties.end(), {{IconIdNormal, Normal},
                                         {IconIdGrayed, Normal},
                                         {IconIdFocused, Lit},
                                         {IconIdHover, Lit},
                                         {IconIdHoverFocused, Lit}});
  }
  Properties.insert(Properties.end(), Entry.Extra);
}

}  // namespace

void ItemHandler::operator()(ITEM_NODE& Item, const ItemValue& Value) const {
  if (mPlain)
    mPlain();
  else if (mWithItem)
    mWithItem(Item);
  else if (mWithValue)
    mWithValue(Item, Value);
}

WeakNode& WeakNode::operator=(ITEM_NODE* Node) {
  if (mNode) {
    WeakNode** Link = &mNode->mWatchers;
    while (*Link != this)
      Link = &(*Link)->mNext;
    *Link = mNext;
  }
  mNode = Node;
  mNext = Node ? std::exchange(Node->mWatchers, this) : nullptr;
  return *this;
}

ITEM_NODE::ITEM_NODE(const LAYOUT_RECORD& Row)
    : Id(Row.Id),
      Key(Row.Key ? Row.Key : Row.Id),
      Kind(Row.Kind),
      Definition{.Subtype = Row.Subtype,
                 .Data = {.Text = Row.Text,
                          .Source = Row.Source,
                          .Handler = Row.Handler,
                          .Argument = Row.Argument,
                          .Tooltip = Row.Tooltip,
                          .On = Row.On}} {}

ITEM_NODE::~ITEM_NODE() {
  while (mWatchers)
    *mWatchers = nullptr;
  DestroyNodeWidgets(*this);
}

ITEM_NODE& ITEM_NODE::Root() {
  return Parent ? Parent->Root() : *this;
}

bool ITEM_NODE::IsPopup() const {
  return Definition.Subtype == ITEM_SUBTYPE::PopupRoot || Definition.Subtype == ITEM_SUBTYPE::DialogRoot;
}

void ITEM_NODE::SetText(UINT16 StringId) {
  Definition.Data.Text = StringId;
  Definition.Data.Literal = StringId ? std::nullopt : std::optional<std::u16string>(u"");
  Mark(DirtyLevel::Value);
}

void ITEM_NODE::SetText(std::u16string_view Text) {
  Definition.Data.Literal = Text;
  Mark(DirtyLevel::Value);
}

void ITEM_NODE::SetState(ItemState State) {
  Definition.Data.State = State;
  Mark(DirtyLevel::State);
}

void ITEM_NODE::SetProperty(const PROPERTY_ITEM& Property) {
  std::erase_if(Properties, [&](const PROPERTY_ITEM& Old) { return Old.Id == Property.Id; });
  Properties.push_back(Property);
  ApplyNodeProperties(*this);
}

ITEM_NODE& AppendChildNode(ITEM_NODE& Parent, const LAYOUT_RECORD& Row, StyleTemplate Style) {
  ITEM_NODE& Child = *Parent.Children.emplace_back(std::make_unique<ITEM_NODE>(Row));
  Child.Parent = &Parent;
  ApplyStyleTemplate(Child, Style);
  return Child;
}

void RemoveChildNode(ITEM_NODE& Parent, ITEM_NODE& Child) {
  std::erase_if(Parent.Children, [&](const auto& Candidate) { return Candidate.get() == &Child; });
}

void RemoveChildNodes(ITEM_NODE& Parent) {
  // From the end, so that the parent's layout has nothing to move.
  while (!Parent.Children.empty())
    Parent.Children.pop_back();
}

bool IsWithinNode(const ITEM_NODE* Node, const ITEM_NODE* Ancestor) {
  for (; Node && Ancestor; Node = Node->Parent) {
    if (Node == Ancestor)
      return true;
  }
  return false;
}

ITEM_NODE* FindNodeByKey(ITEM_NODE& Tree, NodeId Key) {
  return FindNode(Tree, [&](const ITEM_NODE& Node) { return &Node != &Tree && Node.Key == Key; });
}

void ApplyStyleTemplate(ITEM_NODE& Tree, StyleTemplate Style) {
  ForEachNode(Tree, [&](ITEM_NODE& Node) {
    Node.Mark(DirtyLevel::Data);
    const auto Entry = std::find_if(Style.begin(), Style.end(), [&](const auto& Row) { return Row.Key == Node.Key; });
    if (Entry != Style.end())
      ApplyStyleRows(Node.Properties, *Entry);
  });
}
