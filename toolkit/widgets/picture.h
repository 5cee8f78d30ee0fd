// Pictures that are only looked at: a plain one with normal, grayed and hover looks, and one with a title on it.
#pragma once

#include "toolkit/widgets/item_widget.h"

class CPicture : public CItemWidget {
 public:
  explicit CPicture(CElement* Parent);

  void ApplyProperties(PropertyList Properties) override;
  void RefreshColours() override;
  CElement* GetContentElement() override { return mPictureElement; }

 protected:
  CElement* const mPictureElement;

 private:
  CElement* const mHoverElement;  // lies over the other
};

class CTitledPicture final : public CPicture {
 public:
  explicit CTitledPicture(CElement* Parent);

  void ApplyProperties(PropertyList Properties) override;
  void SetText(ItemValue Value) override;

 private:
  static constexpr int kUnplaced = -1;  // in both directions, it centres the title

  CTextLabel* const mTitleLabel;
  int mTitleX = kUnplaced;
  int mTitleY = kUnplaced;
};
