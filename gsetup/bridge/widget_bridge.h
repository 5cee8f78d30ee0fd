// The bridge from item trees to toolkit widgets: makes each node's widget and keeps it in step with the node.
#pragma once

#include "gsetup/items/item_node.h"

// Makes and binds the widgets that the subtree lacks. The node's parent, if it has one, must have its own.
void CreateNodeWidgets(ITEM_NODE& Node);

// Gives the node's widget, if it has one, its properties scaled to the screen.
void ApplyNodeProperties(ITEM_NODE& Node);

// Takes the subtree's widgets off the screen. The nodes stay, and get new ones when they are next shown.
void DestroyNodeWidgets(ITEM_NODE& Node);

// Marks the subtree so that its texts, values, options and conditions are read again.
void MarkNodeValueChanged(ITEM_NODE& Node);

// Carries out and clears the subtree's dirty levels, and gives newly added nodes their widgets. It does nothing below
// a root that has never been shown.
void ApplyDirtyLevels(ITEM_NODE& Node);

// MarkNodeValueChanged, then ApplyDirtyLevels.
void RefreshSubtree(ITEM_NODE& Node);

// Enters the subtree's widgets in the focus order.
void RegisterFocusableNodes(ITEM_NODE& Node);

// What the node shows now: its source's, its question's or its text.
ITEM_CONTENT GetItemContent(const ITEM_NODE& Node);

// Normal, grayed or hidden: by the conditions for a node with a control, else as its screen set it.
ItemState GetNodeCondition(const ITEM_NODE& Node);
