// The frames of a text-mode page.
#pragma once

#include <memory>
#include <optional>

#include "forms/text/pages/controls/page_control.h"
#include "forms/text/pages/screen_metrics.h"

// A frame that one control fills: the title, the tab strip, a help or the footer.
class FilledFrame : public BaseObject {
 public:
  FilledFrame(FRAME_KIND Kind, std::unique_ptr<PageControl> Control);

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(const ACTION& Action) override { return mControl->HandleAction(Action); }

 private:
  FRAME_RECORD mRecord;
  std::unique_ptr<PageControl> mControl;
};

// The main frame, which lists the page's controls, scrolls them and moves the focus among them.
class FrameObject : public BaseObject {
 public:
  explicit FrameObject(UINTN PageIndex);

  // EFI_UNSUPPORTED for a record that has no control.
  EFI_STATUS FrameAddControl(const SETUP_CONTROL_RECORD& Record);

  // While the focused control is in an edit, only that one is drawn.
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(const ACTION& Action) override;

  PageControl* FocusedControl() const { return mFocus ? mControls[*mFocus].get() : nullptr; }
  bool HasActiveEdit() const { return mFocus && FocusedControl()->IsEditing(); }
  void FocusFirst();
  void FocusQuestion(UINT16 QuestionId);

 private:
  void FrameLoadPageControls();
  // Measures the controls, and keeps the focus on one that takes it and in view.
  void LayoutFrameControls();
  UINTN RowsBefore(UINTN Index) const;
  EFI_STATUS HandleTimer(const ACTION& Action);
  bool IsPageInconsistent() const;

  bool FrameSetFocus(UINTN Index);
  void DropFocus();
  // Focuses the first control of [Begin, End) that takes it, counted from the top or the bottom.
  bool FocusInRange(UINTN Begin, UINTN End, bool FromBottom);
  void FocusVisible(bool FromBottom);

  // These fill the frame from one end of the visible range.
  void ShowFrom(UINTN First);
  void ShowUpTo(UINTN End);
  void FrameMoveFocus(bool Up);
  void FramePageUp();
  void FramePageDown();

  FRAME_RECORD mRecord;
  UINTN mPageIndex;
  std::vector<std::unique_ptr<PageControl>> mControls;  // one that is hidden has a height of 0
  std::optional<UINTN> mFocus;
  UINTN mFirstVisible = 0;
  UINTN mEndVisible = 0;
};
