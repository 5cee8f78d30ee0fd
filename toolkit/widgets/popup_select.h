// The drop-down of a one-of question: a box with the selected option's text, a button, and a list that opens under it.
// It reports Commit with the chosen option's index.
#pragma once

#include "toolkit/widgets/label_widget.h"

class CButton;
class CListBox;

class CPopupSelect : public CLabelWidget {
 public:
  explicit CPopupSelect(CElement* Parent);

  void OpenList();
  void CloseList();
  bool IsOpen() const { return mOpen; }
  // The list owns the item's options.
  CListBox& GetList() const { return *mList; }

  void ApplyProperties(PropertyList Properties) override;
  void SetItemData(ItemData Data) override;
  void SetValueStyle(ValueStyle Style) override;
  void SetText(ItemValue Value) override;
  void SetState(WidgetState State) override;
  void RefreshColours() override;

  void OnPressElsewhere(const POINTER_EVENT& Event) override;
  void OnClick(const POINTER_EVENT& Event) override;
  bool OnKey(KeyAction Action) override;
  void OnFocusLost() override;
  void OnEvent(EventId) override {}

 private:
  ~CPopupSelect() override;

  static void OnButtonEvent(WidgetItemId Self, const WIDGET_EVENT& Event, ItemValue& Value, CWidget& Sender);
  static void OnListEvent(WidgetItemId Self, const WIDGET_EVENT& Event, ItemValue& Value, CWidget& Sender);

  void ApplyOwnProperty(const PROPERTY_ITEM& Property);
  void PlaceParts();
  void PlaceList();
  void ShowList(bool On);
  void ShowSelectedOption();
  void ShowOption(const OPTION_LIST& List, size_t Index);
  void ShowDecorations();
  Look ShownLook() const;

  CButton* const mButton;
  CListBox* const mList;
  bool mOpen = false;
  bool mMayOpenUpward = true;
  bool mReadOut = false;  // a display tag has turned the box into plain text
  // From the shown option's tag; 0 without one.
  raster::Argb mTagTextColour = 0;
  raster::Argb mTagFillColour = 0;
};
