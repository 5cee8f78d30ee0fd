// A screen: the one builder that turns a layout table and a style template into an item tree, and the owner of that
// tree. Screens are globals of their modules; every built one is destroyed when the graphical setup ends.
//
//   ItemScreen gPopup;
//   void OpenPopup() {
//     gPopup.Build<PopupLayout>();
//     gPopup[PopupLayout::Title].SetText(Name);
//     gPopup.Show(PopupLayout::Ok);
//   }
#pragma once

#include "gsetup/items/item_node.h"

class ItemScreen {
 public:
  constexpr ItemScreen() = default;
  ItemScreen(const ItemScreen&) = delete;
  ItemScreen& operator=(const ItemScreen&) = delete;

  // Replaces the earlier tree and its widgets, which is safe even from one of that tree's handlers. Widgets are made
  // when the screen is first shown.
  ITEM_NODE& Build(LayoutTable Rows, StyleTemplate Style);
  template <typename Layout>
  ITEM_NODE& Build() {
    return Build(Layout::kRows, Layout::kStyle);
  }

  void Destroy();
  static void DestroyAll();

  // Null while the screen is not built.
  ITEM_NODE* Root() const { return mRoot; }
  ITEM_NODE* Find(NodeId Id) const;
  ITEM_NODE& operator[](NodeId Id) const { return *Find(Id); }

  // Adds a node below the row's Parent, or below the given node, styled by the screen's template.
  ITEM_NODE& Append(const LAYOUT_RECORD& Row) { return Append((*this)[Row.Parent], Row); }
  ITEM_NODE& Append(ITEM_NODE& Parent, const LAYOUT_RECORD& Row) { return AppendChildNode(Parent, Row, mStyle); }

  // Drops a node and its subtree. An absent id does nothing, and so does everything below on a screen that is not
  // built.
  void Remove(NodeId Id);

  // Puts the screen on top. Without a row to focus, the focus goes back to where it was, else to the first item.
  void Show(NodeId Focus = 0);
  // The same, and makes it the tree that popups go back to.
  void ShowAsMain(NodeId Focus = 0);
  bool IsShown() const;  // on top
  bool IsMain() const;

  // Reads the texts and sources of the whole screen, or of one subtree, again and brings the widgets up to date.
  void Refresh();
  void Refresh(NodeId Id);

  // Has every built screen read its texts and sources again when it is next shown or brought up to date.
  static void MarkAllChanged();

 private:
  ITEM_NODE* mRoot = nullptr;  // owned
  StyleTemplate mStyle;
  ItemScreen* mNextBuilt = nullptr;
};
