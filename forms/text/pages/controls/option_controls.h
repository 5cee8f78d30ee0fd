// The questions that have options, which Enter shows in a list.
#pragma once

#include <memory>

#include "forms/storage/options.h"
#include "forms/text/pages/controls/page_control.h"
#include "forms/text/popups/list_box_object.h"

// The control is in an edit while its list is open, and then takes every key.
class OptionControl : public TwoColumnControl {
 public:
  using TwoColumnControl::TwoColumnControl;

  UINTN GetControlHeight() override;
  EFI_STATUS Draw() override;
  void CancelEdit() override;

 protected:
  // Other questions may have hidden or revealed options.
  virtual void ReloadOptions() { mOptions = GetOptionList(mRecord); }
  virtual void OnListClosed(POPUP_STATE State, UINTN Selection) = 0;
  EFI_STATUS HandleInput(const ACTION& Action) override;
  EFI_STATUS Activate() override;

  UINTN OptionCount() const { return mOptions.Options.size(); }
  // Empty past the last option.
  std::u16string OptionText(UINTN Index) const;
  void FillList();

  QUESTION_OPTIONS mOptions;
  UINTN mCurrent = 0;
  std::unique_ptr<ListBoxObject> mList;
};

// Also a check box.
class OneOfControl : public OptionControl {
 public:
  using OptionControl::OptionControl;

 private:
  std::u16string ValueText() const override { return u'[' + OptionText(mCurrent) + u']'; }
  void ReloadOptions() override;
  void Paint() override;
  EFI_STATUS HandleInput(const ACTION& Action) override;
  void OnListClosed(POPUP_STATE State, UINTN Selection) override;

  std::optional<UINTN> FindOption(UINT64 Value) const;
  // The option of the cached value, or else the first.
  void FindCurrentOneOfItem();
  // Replaces a cached value that is none of the options by the default, or else by the smallest.
  void SelectCurrentOneOfOption();
  void StoreOneOfSelection(UINTN Index);
  void StepBootOrderOption(bool Up);
};

// In its list, "+" and "-" or dragging move the selected option. The order is stored when the list closes.
class OrderedListControl : public OptionControl {
 public:
  using OptionControl::OptionControl;

 private:
  std::u16string ValueText() const override;
  void ReloadOptions() override;
  EFI_STATUS HandleInput(const ACTION& Action) override;
  void OnListClosed(POPUP_STATE State, UINTN Selection) override;

  // Plus or Minus when the pointer has pulled the selected option off its row.
  KeyAction Drag(const ACTION& Action);
  void MoveOrderedListItem(bool Up);
  void SortOrderedListItems();
  void StoreOrderedListValue();

  bool mDragging = false;
};
