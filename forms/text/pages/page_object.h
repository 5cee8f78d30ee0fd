// One page of the text-mode setup: its controls, with the title, the tabs, the help and the footer around them.
#pragma once

#include "forms/text/pages/frame_object.h"

class MemoControl;

class PageObject : public BaseObject {
 public:
  explicit PageObject(UINT16 PageIndex);

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(const ACTION& Action) override;
  FrameObject& MainFrame() { return mMainFrame; }

 private:
  MemoControl& FrameAddTextArea(FRAME_KIND Kind);
  void DrawBackground() const;
  void UpdateHelpFrame();

  FrameObject mMainFrame;
  std::vector<std::unique_ptr<FilledFrame>> mOtherFrames;
  MemoControl& mTitle = FrameAddTextArea(FRAME_KIND::Title);
  MemoControl& mItemHelp = FrameAddTextArea(FRAME_KIND::ItemHelp);
  MemoControl& mKeyHelp = FrameAddTextArea(FRAME_KIND::KeyHelp);
  MemoControl& mFooter = FrameAddTextArea(FRAME_KIND::Footer);
};
