// Which item trees are on the screen, and where the focus is. The main tree is the page that the user works in: the
// advanced frame, the easy page, the front page or the update utility. Popups lie over it.
#pragma once

#include "gsetup/items/item_node.h"

// Puts a tree on top, brings its widgets up to date and hands it the keyboard. A popup covers what was there; a page
// replaces it all; a tree that was covered comes back and the popups over it close. Without a node to focus, the focus
// goes back to where it was in that tree, else to its first item.
void ShowItemTree(ITEM_NODE* Tree, ITEM_NODE* Focus = nullptr);

// The tree on top.
ITEM_NODE* GetShownTree();

ITEM_NODE* GetMainTree();
void SetMainTree(ITEM_NODE* Tree);

// Closes every popup: shows the main tree with the focus where it was.
void ShowMainTree();

// What Esc does on a popup: ends the modal loop when the popup is the modal tree, goes back to the tree beneath when it
// was opened over one, and otherwise shows the main tree.
void DismissPopup();

// Reads the main tree's texts, values and conditions again, and marks every other screen to do so when next shown.
void RefreshMainPanes();

// Shows a tree and runs a nested loop until EndModalTree or DismissPopup. The tree that was on top before then comes
// back. Of the hot keys only F12 works meanwhile.
void RunModalTree(ITEM_NODE& Tree, ITEM_NODE* Focus = nullptr);
void EndModalTree();
bool IsModalTreeRunning();

// The node of the tree that has the focus, if any.
ITEM_NODE* FindFocusedNode(ITEM_NODE& Tree);

// Focuses the first item of the subtree that can take the focus, and scrolls it into view. False when there is none.
bool FocusNode(ITEM_NODE& Node);

// Gives the shared tooltip the setup's colours, for every widget that shows it.
void StyleTooltip();
void ShowTooltip(UINT16 Text);
void HideTooltip();

// Forgets the trees of the run that has ended.
void ResetView();
