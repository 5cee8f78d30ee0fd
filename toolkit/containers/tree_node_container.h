// One row of an expandable tree inside a vertical list: a title with a marker at its left and a button at its right,
// and below it the rows of its children, indented. Enter or the button reports Commit.
#pragma once

#include "toolkit/containers/container.h"
#include "toolkit/containers/list_layout.h"

class CTreeNodeContainer final : public CPanelContainer {
 public:
  static constexpr CHAR16 kClassTag[] = u"CTreeNodeContainer";

  explicit CTreeNodeContainer(CElement* Parent);

  // Only the node's own rows come and go. Each keeps its own state.
  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }
  bool IsExpanded() const { return mExpanded; }

  // The neighbouring row on show, in tree order. Null at the ends.
  CTreeNodeContainer* FindPreviousTreeRow() const;
  CTreeNodeContainer* FindNextTreeRow() const;

  void ApplyProperties(PropertyList Properties) override;
  void SetText(ItemValue Value) override;
  // Collapses the node. A grayed row is hidden too.
  void SetState(WidgetState State) override;

  void Draw(raster::Canvas& Canvas) override;
  void OnClick(const POINTER_EVENT& Event) override;
  void OnHover(const POINTER_EVENT& Event) override;
  void OnPointerLeave(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnEvent(EventId Id) override;

 private:
  int MeasureContent() const override { return mLayout->GetExtent(); }
  void ApplyNodeProperty(const PROPERTY_ITEM& Property);
  void SetExpanded(bool Expanded);
  void ShowRow(bool Shown);
  CTreeNodeContainer* FindEnclosingTreeNode() const { return GetElement()->FindEnclosing<CTreeNodeContainer>(); }
  CTreeNodeContainer* FindOwnRow(Heading Direction) const;
  CTreeNodeContainer* Step(Heading Direction);
  void TurnPage(Heading Direction);
  void ScrollRowIntoView();
  bool IsFirstRowOfList() const;
  const raster::Bitmap* GetImage(UINT16 Id) const;
  void FireCallback() { Notify(WidgetEventCode::Commit, ItemValue::Number(0)); }

  CTextLabel* mTitle;
  CListLayout* mLayout;
  UINT16 mCollapsedMarker = 0;
  UINT16 mExpandedMarker = 0;
  UINT16 mButton = 0;
  UINT16 mHoverButton = 0;
  bool mHasChildren = false;
  bool mExpanded = false;
  bool mButtonHovered = false;
};
