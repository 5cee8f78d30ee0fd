// The small window that explains what the pointer rests on. Its users place, show and hide its element.
#pragma once

#include <string_view>

#include "toolkit/core/element.h"

class CTextLabel;

class CToolTip final : public CController {
 public:
  explicit CToolTip(CElement* Parent);

  // Wraps the text at the window's present width, and fits the window's height to it.
  void SetText(std::u16string_view Text);
  CTextLabel& GetLabel() const { return *mLabel; }

  void OnXChanged() override;
  void OnYChanged() override;
  void OnWidthChanged() override;

 private:
  CTextLabel* mLabel;
};
