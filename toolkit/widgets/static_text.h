// A text that is only shown: a prompt, a help text, a read-only value.
#pragma once

#include "toolkit/widgets/label_widget.h"

class CStaticText : public CLabelWidget {
 public:
  explicit CStaticText(CElement* Parent);

  // Of a text that grows with its lines.
  void SetLeastHeight(int Height) { mFixedHeight = Height; }

  void ApplyProperties(PropertyList Properties) override;
  void SetText(ItemValue Value) override;
  void RefreshColours() override;
  void OnClick(const POINTER_EVENT& Event) override;

 private:
  int mFixedHeight = 0;
};
