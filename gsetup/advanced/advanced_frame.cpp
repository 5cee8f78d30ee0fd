#include "gsetup/advanced/advanced_frame.h"

#include "gsetup/bridge/widget_bridge.h"
#include "gsetup/layouts/advanced_frame_layout.h"
#include "gsetup/session/session.h"

ItemScreen gAdvancedFrame;

namespace {

void BuildTopBar() {
  gAdvancedFrame.Build<AdvancedFrameLayout>();
  if (gHideTitlePicture)
    gAdvancedFrame.Remove(AdvancedFrameLayout::TitlePicture);
}

}  // namespace

void BuildAdvancedFrame() {
  BuildTopBar();
  BuildMenuTabs();
  BuildMonitorSummary();
}

void ShowAdvancedFrame() {
  MarkNodeValueChanged(*gAdvancedFrame.Root());
  gAdvancedFrame.ShowAsMain();
  OpenStartPage();
}

void SetHelpLine(std::u16string_view Text) {
  ITEM_NODE& HelpLine = gAdvancedFrame[AdvancedFrameLayout::HelpLine];
  HelpLine.SetText(Text);
  ApplyDirtyLevels(HelpLine);
}
