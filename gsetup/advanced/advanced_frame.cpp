#include "gsetup/advanced/advanced_frame.h"

#include "gsetup/advanced/navigation.h"
#include "gsetup/bridge/view.h"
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
  const WeakNode Remembered = gAdvancedFrame.Root()->LastFocus;
  MarkNodeValueChanged(*gAdvancedFrame.Root());
  gAdvancedFrame.ShowAsMain();
  OpenStartPage();
  // Opening the page hands the focus to its row, but the frame's own items, such as the tabs and the bottom bar's
  // buttons, are where the focus may have been.
  if (Remembered && !IsWithinNode(Remembered, GetCurrentPageNode()))
    FocusNode(*Remembered);
}

void SetHelpLine(std::u16string_view Text) {
  ITEM_NODE& HelpLine = gAdvancedFrame[AdvancedFrameLayout::HelpLine];
  HelpLine.SetText(Text);
  ApplyDirtyLevels(HelpLine);
}
