#include "forms/text/popups/popup_object.h"

#include <algorithm>

#include "engine/input/reading_time.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/screen_colours.h"
#include "engine/text_screen/text_output.h"
#include "platform/tsc_frequency.h"

namespace {

constexpr UINTN kTitleBarRows = 2;
// What a popup that is too wide leaves of the screen.
constexpr UINTN kScreenMargin = 10;

}  // namespace

PopupObject::PopupObject(std::u16string Title) : mTitle(std::move(Title)) {
  const SCREEN_COLOURS Colours = GetScreenColours();
  SetAttributes(Colours.PopupForeground, Colours.PopupBackground);
}

EFI_STATUS PopupObject::Draw() {
  if (mRect.Width > gTextColumns)
    mRect.Width = Less(gTextColumns, kScreenMargin);
  SetPosition((gTextColumns - mRect.Width) / 2, Less(gTextRows, mRect.Height) / 2);
  Repaint();
  return EFI_SUCCESS;
}

POPUP_STATE PopupObject::RunModal() {
  const TextCursorScope Cursor;
  ReadingTime Reading;
  Reading.Begin();
  for (ActionObject Source; mState == POPUP_STATE::Open; Source.ClearAction()) {
    Draw();
    FlushTextScreenBuffer();
    if (const std::optional<TEXT_POSITION> Position = CursorPosition())
      ShowTextCursor(*Position);
    Reading.Drawn(NowMilliseconds());
    const ACTION* Action = Source.GetAction();
    if (Action && (Action->IsTimer() || !Reading.Holds(NowMilliseconds())))
      HandleAction(*Action);
  }
  return mState;
}

void PopupObject::PaintOverlay() {
  if (mLayout == LAYOUT::Window) {
    PaintWindow();
  } else {
    DrawTextBox(mRect.Column, mRect.Row, mRect.Width, mRect.Height, Attribute(), true, true);
    DrawPopupLine(mTitle, mRect.Row);
    DrawPopupLine(mLegend, mRect.LastRow());
  }
  PaintBody();
}

void PopupObject::PaintWindow() const {
  std::vector<std::u16string> Legend = WrapText(mLegend, ~UINTN{0});
  // The screen's last row stays free, and the area needs one for its lower edge.
  Legend.resize(std::min<UINTN>(Legend.size(), Less(gTextRows, mRect.Row + mRect.Height + 2)));
  const UINTN Above = mTitle.empty() ? 0 : std::min(kTitleBarRows, mRect.Row);
  const UINTN Below = Legend.empty() ? 0 : Legend.size() + 1;

  DrawTextBox(mRect.Column, mRect.Row - Above, mRect.Width, Above + mRect.Height + Below, Attribute(), true, false);
  if (Above != 0) {
    DrawPopupLine(mTitle, mRect.Row - 1);
    DrawSeparator(mRect.Row);
  }
  if (Below != 0)
    DrawSeparator(mRect.LastRow());
  for (UINTN Line = 0; Line < Legend.size(); ++Line)
    DrawPopupLine(Legend[Line], mRect.LastRow() + 1 + Line);
}

void PopupObject::DrawPopupLine(std::u16string_view Text, UINTN Row) const {
  if (!Text.empty()) {
    WriteTextAligned(mRect.Column, mRect.Column + mRect.Width, Row, TEXT_ALIGNMENT::Centre,
                     u' ' + ShortenText(Text, Less(mRect.Width, 4)) + u' ', Attribute());
  }
}

void PopupObject::DrawSeparator(UINTN Row) const {
  WriteTextAt(mRect.Column, Row, u'├' + std::u16string(Less(mRect.Width, 2), u'─') + u'┤', Attribute());
}
