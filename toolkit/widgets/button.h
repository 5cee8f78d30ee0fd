// The push button and link: a title, an optional icon beside or above it, and a picture for each look behind it.
#pragma once

#include "toolkit/widgets/label_widget.h"

class CButton : public CActivatableWidget {
 public:
  explicit CButton(CElement* Parent);

  CTextLabel& GetTitleLabel() const { return *mTitle; }
  // Shows a title that is not the item's value.
  void LayoutTitle(std::u16string_view Title);

  void Activate() override;
  void ApplyProperties(PropertyList Properties) override;
  void SetText(ItemValue Value) override;
  void RefreshColours() override;
  CElement* GetContentElement() override { return mFrame; }

  void OnClick(const POINTER_EVENT& Event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnChainMarkChanged() override;

 protected:
  void OnPointerEntered(const POINTER_EVENT& Event) override;
  void OnPointerLeft(const POINTER_EVENT& Event) override;

 private:
  CElement& TitleElement() const { return *mTitle->GetElement(); }
  void ApplyOwnProperty(const PROPERTY_ITEM& Property);
  void FireClick();
  void NotifyPointerLeft();

  bool HasIcon() const;
  void LayOutWithoutIcon(std::u16string_view Title);
  void LayOutIconBeside(std::u16string_view Title);
  void ShowTitle(std::u16string_view Title);
  void LayOutIconAbove(std::u16string_view Title);

  void ShowBackdrop(Look Which, bool MarkedOnly);

  CElement* const mIcon;
  CElement* const mFrame;  // holds the title and shows the look's picture
  CTextLabel* const mTitle;
  IconPlacement mPlacement = IconPlacement::None;
  int mButtonWidth = 200;
  int mTitlePadding = 0;
  size_t mTitleLines = 0;  // 0: as many as it takes
  bool mFitsTitle = false;
  bool mActivateOnFocus = false;
  bool mHoverNotify = false;
  bool mNotifyUnfocusable = false;
  raster::Argb mTitleBackground = 0;
  raster::Argb mFocusedTitleBackground = 0;
};
