// The on/off switch. It never changes its own value: it asks its owner for the opposite one, and shows what it is
// given.
#pragma once

#include "toolkit/widgets/label_widget.h"

class CCheckBox : public CActivatableWidget {
 public:
  explicit CCheckBox(CElement* Parent);

  bool IsChecked() const { return mValue.AsNumber() != 0; }

  void Activate() override;
  void ApplyProperties(PropertyList Properties) override;
  void SetText(ItemValue Value) override;
  void RefreshColours() override;
  CElement* GetContentElement() override { return mSwitch; }

  void OnClick(const POINTER_EVENT& Event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  void OnPointerEntered(const POINTER_EVENT& Event) override;
  void OnPointerLeft(const POINTER_EVENT& Event) override;

 private:
  struct IMAGE_PAIR {
    IMAGE_REF Checked;
    IMAGE_REF Unchecked;
  };

  void ShowLabels();
  const IMAGE_PAIR& ImagesOf(Look Which) const;

  CElement* const mSwitch;
  CTextLabel* mLabels[2];  // on the left and the right half of the switch
  SwitchLabelStyle mLabelStyle = SwitchLabelStyle::OnOff;
  bool mStyled = false;  // until it gets a property list, its labels are in capitals
  ByLook<IMAGE_PAIR> mImages;
};
