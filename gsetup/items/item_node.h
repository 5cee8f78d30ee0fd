// The item tree: a screen's live description, from which the bridge makes widgets. A node owns its children and takes
// its widget off the screen when it goes.
#pragma once

#include <memory>
#include <optional>

#include "gsetup/items/layout.h"
#include "toolkit/core/ref.h"

class CElement;
class CWidget;
struct SETUP_CONTROL_RECORD;

// The refresh that a node's widget is due for. Each level includes the ones below it.
enum class DirtyLevel : UINT8 { Clean = 0, State = 1, Value = 2, Data = 4, Widgets = 8 };

enum class ItemState : UINT8 { Normal = 0, Grayed = 1, Hidden = 2 };

// What the layout row gave the item. Its screen may change any of it and mark the node dirty.
struct STATIC_ITEM_DATA {
  UINT16 Text = 0;
  std::optional<std::u16string> Literal;  // in place of Text
  ItemSource Source = nullptr;
  ItemHandler Handler;
  UINTN Argument = 0;
  UINT16 Tooltip = 0;
  ITEM_EVENTS On;
  ItemState State = ItemState::Normal;  // a question's conditions take its place
};

// What a node stands for.
struct ITEM_DEFINITION {
  ITEM_SUBTYPE Subtype = ITEM_SUBTYPE::Plain;
  STATIC_ITEM_DATA Data;
  SETUP_CONTROL_RECORD* Control = nullptr;            // its conditions hide and gray the node
  std::unique_ptr<SETUP_CONTROL_RECORD> ControlCopy;  // owns Control in a row made from a repeated control
  UINT8 RefreshCountdown = 0;                         // seconds until the question is read again; 0 means never
  UINT8 RefreshInterval = 0;

  // What the widget was last given, so that a refresh which changes nothing costs no repaint.
  std::optional<ItemState> ShownState;
  std::optional<ITEM_CONTENT> Shown;
};

// A pointer to a node that becomes null when the node is destroyed.
class WeakNode {
 public:
  constexpr WeakNode() = default;
  WeakNode(ITEM_NODE* Node) { *this = Node; }
  WeakNode(const WeakNode& Other) : WeakNode(Other.mNode) {}
  WeakNode& operator=(const WeakNode& Other) { return *this = Other.mNode; }
  WeakNode& operator=(ITEM_NODE* Node);
  ~WeakNode() { *this = nullptr; }

  operator ITEM_NODE*() const { return mNode; }
  ITEM_NODE* operator->() const { return mNode; }

 private:
  ITEM_NODE* mNode = nullptr;
  WeakNode* mNext = nullptr;
};

struct ITEM_NODE {
  explicit ITEM_NODE(const LAYOUT_RECORD& Row);
  ITEM_NODE(const ITEM_NODE&) = delete;
  ITEM_NODE& operator=(const ITEM_NODE&) = delete;
  ~ITEM_NODE();

  ITEM_NODE& Root();
  bool IsPopup() const;

  // Null until the tree has been shown.
  template <typename T>
  T* WidgetAs() const {
    return static_cast<T*>(Widget);
  }

  // Raises the dirty level. The widget follows at the next ApplyDirtyLevels or ShowItemTree.
  void Mark(DirtyLevel Level) { Dirty = Level > Dirty ? Level : Dirty; }

  // These mark the node as needed. Below a hidden node nothing is refreshed or takes the focus.
  void SetText(UINT16 StringId);
  void SetText(std::u16string_view Text);
  void SetState(ItemState State);

  // Adds to or overrides the node's style, in design pixels. A widget that exists takes it at once.
  void SetProperty(const PROPERTY_ITEM& Property);

  NodeId Id;
  NodeId Key;
  ITEM_WIDGET_KIND Kind;
  ITEM_DEFINITION Definition;
  std::vector<PROPERTY_ITEM> Properties;  // in design pixels
  DirtyLevel Dirty = DirtyLevel::Data;

  ITEM_NODE* Parent = nullptr;
  std::vector<std::unique_ptr<ITEM_NODE>> Children;

  // Both belong to the toolkit's element tree. A BareElement has no widget.
  CWidget* Widget = nullptr;
  CElement* Element = nullptr;

  WeakNode LastFocus;  // of a root or a form page: where the focus goes back to
  // Of a root: the element that had the focus within LastFocus's widget, such as a field of an open panel.
  Weak<CElement> LastFocusElement;

 private:
  friend class WeakNode;
  WeakNode* mWatchers = nullptr;
};

// Makes a node from the row, whose Parent field is not read, and adds it as the last child. It gets its widget at the
// next ApplyDirtyLevels over it.
ITEM_NODE& AppendChildNode(ITEM_NODE& Parent, const LAYOUT_RECORD& Row, StyleTemplate Style = {});

// Destroy nodes, with their subtrees and widgets.
void RemoveChildNode(ITEM_NODE& Parent, ITEM_NODE& Child);
void RemoveChildNodes(ITEM_NODE& Parent);

// The first node of the subtree, parents before their children, that satisfies the predicate.
template <typename Predicate>
ITEM_NODE* FindNode(ITEM_NODE& Tree, const Predicate& Matches) {
  if (Matches(Tree))
    return &Tree;
  for (const auto& Child : Tree.Children) {
    if (ITEM_NODE* Found = FindNode(*Child, Matches))
      return Found;
  }
  return nullptr;
}

// True when the node is the ancestor or lies below it.
bool IsWithinNode(const ITEM_NODE* Node, const ITEM_NODE* Ancestor);

template <typename Visitor>
void ForEachNode(ITEM_NODE& Tree, const Visitor& Visit) {
  Visit(Tree);
  for (const auto& Child : Tree.Children)
    ForEachNode(*Child, Visit);
}

// Searches below the node, never the node itself.
ITEM_NODE* FindNodeByKey(ITEM_NODE& Tree, NodeId Key);

// Gives each node of the subtree the properties of its key. A node whose key has no entry keeps its own.
void ApplyStyleTemplate(ITEM_NODE& Tree, StyleTemplate Style);
