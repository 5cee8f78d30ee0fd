// A horizontal rule, two pixels high, in the widget's text colour.
#pragma once

#include "toolkit/widgets/widget.h"

class CSeparator final : public CWidget {
 public:
  explicit CSeparator(CElement* Parent);

  void ApplyProperties(PropertyList Properties) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CElement* const mLine;
};
