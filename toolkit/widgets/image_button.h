// A two-state button made of pictures. Its normal and focused images are those of the plain state, its hover and
// hover-focused images those of the toggled state.
#pragma once

#include "toolkit/widgets/item_widget.h"

class CImageButton : public CActivatableWidget {
 public:
  explicit CImageButton(CElement* Parent);

  bool IsToggled() const { return mToggled; }
  void SetToggled(bool On);

  void Activate() override;
  void ApplyProperties(PropertyList Properties) override;
  void RefreshColours() override;
  CElement* GetContentElement() override { return mBack; }

 private:
  void ShowImageOf(Look Which, CElement& Layer);

  CElement* const mBack;
  CElement* const mFront;
  bool mToggled = false;
};
