// One setting's row, which holds its prompt, value and help. It lights up while one of them has the focus or the
// pointer, and reports RowFocus when the focus comes and goes.
#pragma once

#include "toolkit/containers/container.h"

class CSettingRowContainer final : public CPanelContainer {
 public:
  explicit CSettingRowContainer(CElement* Parent);

  void ApplyProperties(PropertyList Properties) override;
  bool OnKey(KeyAction) override { return false; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnEvent(EventId Id) override;

 private:
  int MeasureContent() const override { return mLayout->GetContentHeight(); }
  bool MovesAmongParts(EventId Id) const;
  void OnPartFocus(bool Gained);
  void ShowHighlight(bool On);

  CElement* mHighlight;
  CFlowLayout* mLayout;
  RowPartMode mPartMode = RowPartMode::None;
  bool mPartFocused = false;
};
