// A scrolling list of text rows, built from an OPTION_LIST. The selected row holds the value, the marked row follows
// the keys. It reports Commit with the chosen row's index, and Cancel.
#pragma once

#include <limits>

#include "toolkit/widgets/list_row.h"

class CScrollBar;

class CListBox : public CWidget {
 public:
  static constexpr size_t kMaxVisibleRows = 10;

  explicit CListBox(CElement* Parent);

  // Null until it has been given one.
  const OPTION_LIST* GetOptions() const { return GetItemData<OPTION_LIST>(); }
  std::span<CListRow* const> GetRows() const { return mRows; }
  size_t GetSelectedIndex() const { return mSelected; }
  size_t GetMarkedIndex() const { return mMarked; }
  // Puts the mark on the selected row and brings that into view.
  void MarkSelectedRow();
  // Takes one of the List... or Row... properties and skips any other property.
  void ApplyRowProperty(const PROPERTY_ITEM& Property);
  // A list that fits its rows grows no taller than this, and scrolls instead.
  void SetMostHeight(int Height);

  void ApplyProperties(PropertyList Properties) override;
  void SetItemData(ItemData Data) override;
  void SetText(ItemValue Value) override;
  void RefreshColours() override;
  CElement* GetContentElement() override { return mContent; }

  void OnPressElsewhere(const POINTER_EVENT& Event) override;
  void OnClick(const POINTER_EVENT&) override {}
  bool OnKey(KeyAction Action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CElement& View() const;
  void LayOutRows();
  void MatchRowCount(size_t Count);
  void FillRows(bool LeaveThumbLane);
  void FillRow(CListRow& Row, std::u16string_view Option);
  int HeightOfRows() const;
  void FitHeightToRows();

  void ShowMark(bool On);
  void MoveMark(size_t Index);
  std::optional<ScrollEdge> EdgeHiding(size_t Index) const;
  void RevealMarkAtOnce();
  void Navigate(KeyAction Action);
  size_t NavigationTarget(KeyAction Action) const;
  size_t PageTarget(ScrollEdge Towards) const;
  void StepSelection(bool Forward);
  void Cancel();
  void Choose(size_t Index);

  CScrollBar* const mScrollBar;
  CElement* const mContent;
  std::vector<CListRow*> mRows;
  size_t mSelected = 0;
  size_t mMarked = 0;  // names a row whenever there are any
  bool mMarkShown = false;
  int mRowHeight = 0;
  bool mFitToRows = true;
  int mMostHeight = std::numeric_limits<int>::max();
  ByLook<LOOK_STYLE> mRowLooks;  // where not 0, these colours come before the list's own
  bool mCloseOnOutsidePress = false;
};
