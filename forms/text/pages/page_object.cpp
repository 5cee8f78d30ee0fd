#include "forms/text/pages/page_object.h"

#include "engine/text_screen/console_text.h"
#include "forms/tables/setup_data.h"
#include "forms/text/objects/text_parts.h"
#include "forms/text/pages/controls/control_types.h"
#include "forms/text/pages/controls/text_controls.h"
#include "string_ids.h"

PageObject::PageObject(UINT16 PageIndex) : mMainFrame(PageIndex) {
  mTitle.SetAlignment(TEXT_ALIGNMENT::Centre);
  mFooter.SetAlignment(TEXT_ALIGNMENT::Centre);
  mItemHelp.EnableScrolling();
  mOtherFrames.push_back(std::make_unique<FilledFrame>(
      FRAME_KIND::TabStrip, CreatePageControl({.Kind = CONTROL_KIND::TabStrip, .PageIndex = PageIndex})));
}

MemoControl& PageObject::FrameAddTextArea(FRAME_KIND Kind) {
  auto Memo = std::make_unique<MemoControl>();
  MemoControl& Added = *Memo;
  mOtherFrames.push_back(std::make_unique<FilledFrame>(Kind, std::move(Memo)));
  return Added;
}

void PageObject::DrawBackground() const {
  const FRAME_RECORD& Main = GetScreenMetrics().Frame(FRAME_KIND::Main);
  const TEXT_RECT& Footer = GetScreenMetrics().Frame(FRAME_KIND::Footer).Rect;
  const UINT8 Attribute = Main.Foreground | Main.Background;
  BlankTextRect({0, 0, Footer.Width, Footer.Row}, Attribute);
  // Beyond the main frame's scroll bar.
  for (UINTN Row = Main.Rect.Row; Row <= Main.Rect.LastRow(); ++Row)
    WriteTextAt(Main.Rect.LastColumn() + 2, Row, u"│", Attribute);
  MarkAllRowsDirty();
}

void PageObject::UpdateHelpFrame() {
  const PageControl* Focused = mMainFrame.FocusedControl();
  mItemHelp.SetText(Focused != nullptr ? Focused->HelpText() : u"");
}

EFI_STATUS PageObject::Draw() {
  if (mMainFrame.HasActiveEdit())
    return mMainFrame.Draw();
  DrawBackground();
  // First, since it may move the focus.
  mMainFrame.Draw();

  UpdateHelpFrame();
  mTitle.SetText(GetConsoleText(gScreenStrings.Title));
  mKeyHelp.SetText(GetConsoleText(STR_TEXT_KEY_HELP));
  mFooter.SetText(GetConsoleText(STR_VERSION_LINE));
  for (const auto& Frame : mOtherFrames)
    Frame->Draw();
  return EFI_SUCCESS;
}

EFI_STATUS PageObject::HandleAction(const ACTION& Action) {
  if (!EFI_ERROR(mMainFrame.HandleAction(Action)))
    return EFI_SUCCESS;
  for (const auto& Frame : mOtherFrames) {
    if (!EFI_ERROR(Frame->HandleAction(Action)))
      return EFI_SUCCESS;
  }
  return EFI_UNSUPPORTED;
}
