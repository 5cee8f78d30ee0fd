#include "gsetup/items/item_screen.h"

#include <utility>

#include "gsetup/bridge/view.h"
#include "gsetup/bridge/widget_bridge.h"

namespace {

ItemScreen* gBuiltScreens;

}  // namespace

ITEM_NODE& ItemScreen::Build(LayoutTable Rows, StyleTemplate Style) {
  const bool WasMain = IsMain();
  Destroy();
  mStyle = Style;
  mNextBuilt = std::exchange(gBuiltScreens, this);
  mRoot = new ITEM_NODE(Rows.front());
  ApplyStyleTemplate(*mRoot, Style);
  for (const LAYOUT_RECORD& Row : Rows.subspan(1))
    Append(Row);
  if (WasMain)
    SetMainTree(mRoot);
  return *mRoot;
}

void ItemScreen::Destroy() {
  if (!mRoot)
    return;
  ItemScreen** Link = &gBuiltScreens;
  while (*Link != this)
    Link = &(*Link)->mNextBuilt;
  *Link = mNextBuilt;
  delete std::exchange(mRoot, nullptr);
}

void ItemScreen::DestroyAll() {
  while (gBuiltScreens)
    gBuiltScreens->Destroy();
}

ITEM_NODE* ItemScreen::Find(NodeId Id) const {
  return mRoot && Id != 0 ? FindNode(*mRoot, [Id](const ITEM_NODE& Node) { return Node.Id == Id; }) : nullptr;
}

void ItemScreen::Remove(NodeId Id) {
  if (ITEM_NODE* Node = Find(Id); Node && Node->Parent)
    RemoveChildNode(*Node->Parent, *Node);
}

void ItemScreen::Show(NodeId Focus) {
  ShowItemTree(mRoot, Find(Focus));
}

void ItemScreen::ShowAsMain(NodeId Focus) {
  if (mRoot)
    SetMainTree(mRoot);
  Show(Focus);
}

bool ItemScreen::IsShown() const {
  return mRoot && mRoot == GetShownTree();
}

bool ItemScreen::IsMain() const {
  return mRoot && mRoot == GetMainTree();
}

void ItemScreen::Refresh() {
  if (mRoot)
    RefreshSubtree(*mRoot);
}

void ItemScreen::Refresh(NodeId Id) {
  if (ITEM_NODE* Node = Find(Id))
    RefreshSubtree(*Node);
}

void ItemScreen::MarkAllChanged() {
  for (ItemScreen* Screen = gBuiltScreens; Screen; Screen = Screen->mNextBuilt)
    MarkNodeValueChanged(*Screen->mRoot);
}
