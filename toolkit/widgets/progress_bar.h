// A horizontal bar whose length shows a value against a maximum.
#pragma once

#include "toolkit/widgets/widget.h"

class CProgressBar : public CWidget {
 public:
  explicit CProgressBar(CElement* Parent);

  // A maximum of 0 counts as 100.
  void SetProgress(UINT32 Value, UINT32 Maximum);

  void ApplyProperties(PropertyList Properties) override;
  // A number, against the maximum of the item's NUMBER_RANGE. Without that record it is a percentage.
  void SetText(ItemValue Value) override;
  void SetState(WidgetState State) override;
  CElement* GetContentElement() override { return GetElement(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CElement* const mBar;
};
