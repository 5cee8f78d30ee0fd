#include "engine/dialogs/prompt_box.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/hooks/hooks.h"
#include "engine/input/reading_time.h"
#include "engine/post/graphics_screen.h"
#include "engine/text_screen/console_text.h"
#include "forms/text/objects/text_parts.h"
#include "platform/tsc_frequency.h"

namespace {

constexpr UINT8 kBoxAttribute = EFI_WHITE | EFI_BACKGROUND_BLUE;
constexpr UINT8 kInputAttribute = EFI_BLUE | EFI_BACKGROUND_LIGHTGRAY;

void PrepareTextConsole() {
  SetConsoleScreenMode(CONSOLE_SCREEN_MODE::Text);
  TEXT_MODE_SIZE Size;
  if (EFI_ERROR(QueryConsoleSize(Size)))
    SetTextGrid(Size.Columns, Size.Rows);
  else if (Size.Columns != gTextColumns || Size.Rows != gTextRows)
    SelectTextMode();
  ClearGraphicsScreen();
  ClearTextScreen();
}

void ShowLine(TEXT_POSITION Line, UINTN Width, const std::u16string& Text, UINT8 Attribute) {
  WriteTextBlock({Line.Column, Line.Row, Width, 1}, {&Text, 1}, TEXT_ALIGNMENT::Left, Attribute);
  MarkRowsDirty(Line.Row, Line.Row);
  FlushTextScreenBuffer();
}

// Unlike the popups, this loses no key that is typed ahead.
EFI_INPUT_KEY WaitForKey() {
  KEY_RECORD Record;
  while (EFI_ERROR(ReadKeyRecord(Record)))
    WaitForKeyPress();
  return Record.Key;
}

// What is typed into the line is the user's whether or not the line was up yet: it only fills the line, and nothing
// is lost of a password typed as the box appears. A key that ends the line does so only once it has been read.
bool EntersText(EFI_INPUT_KEY Key) {
  return Key.UnicodeChar == CHAR_BACKSPACE || (Key.UnicodeChar >= u' ' && Key.UnicodeChar <= u'~');
}

}  // namespace

TEXT_POSITION ShowTextMessageBox(EFI_STRING_ID Message, UINTN Width) {
  PrepareTextConsole();
  const std::u16string Title = GetConsoleText(Message);
  const UINTN BoxWidth = std::min(std::max(Width + 4, MeasureText(Title) + 6), Less(gTextColumns, 2));
  const std::vector<std::u16string> Lines = WrapText(Title, Less(BoxWidth, 4));
  const UINTN TitleRows = std::max<UINTN>(Lines.size(), 1);
  const TEXT_RECT Box = {Less(gTextColumns, BoxWidth + 2) / 2, Less(gTextRows, 5) / 2, BoxWidth, TitleRows + 4};

  DrawTextBox(Box.Column, Box.Row, Box.Width, Box.Height, kBoxAttribute, true, false);
  for (UINTN Line = 0; Line < Lines.size(); ++Line)
    WriteTextAt(Box.Column + 1, Box.Row + Line, u' ' + Lines[Line] + u' ', kBoxAttribute);
  FlushTextScreenBuffer();
  return {Box.Column + 2, Box.Row + TitleRows + 1};
}

void ShowTextMessageLine(UINTN Width, EFI_STRING_ID Message, TEXT_POSITION Line, bool Wait) {
  ReadingTime Reading;
  Reading.Begin();
  ShowLine(Line, Width, GetConsoleText(Message), kBoxAttribute);
  Reading.Drawn(NowMilliseconds());
  if (!Wait)
    return;
  while (WaitForKey().UnicodeChar != CHAR_CARRIAGE_RETURN || Reading.Holds(NowMilliseconds()))
    continue;
  ShowLine(Line, Width, {}, kBoxAttribute);
}

EFI_STATUS ReadMaskedLine(CHAR16* Buffer, UINTN Maximum, TEXT_POSITION Line) {
  const TextCursorScope Cursor;
  ReadingTime Reading;
  Reading.Begin();
  std::fill_n(Buffer, Maximum + 1, CHAR_NULL);
  for (UINTN Length = 0;;) {
    ShowLine(Line, Maximum, std::u16string(Length, u'*'), kInputAttribute);
    ShowTextCursor({Line.Column + std::min(Length, Less(Maximum, 1)), Line.Row});
    Reading.Drawn(NowMilliseconds());

    const EFI_INPUT_KEY Key = WaitForKey();
    const auto [ScanCode, Character] = Key;
    const bool Printable = Character >= u' ' && Character <= u'~';
    if (!EntersText(Key) && Reading.Holds(NowMilliseconds()))
      continue;
    if (ScanCode == SCAN_ESC) {
      WipeBytes(Buffer, Maximum * sizeof(CHAR16));
      return EFI_ABORTED;
    }
    if (Character == CHAR_CARRIAGE_RETURN && Length > 0)
      return EFI_SUCCESS;
    if (Character == CHAR_BACKSPACE && Length > 0)
      Buffer[--Length] = CHAR_NULL;
    else if (Printable && Length < Maximum)
      Buffer[Length++] = Character;
    else if (Printable || Character == CHAR_CARRIAGE_RETURN || (Character == CHAR_NULL && ScanCode == SCAN_NULL))
      RunHook(HOOK_TEXT_ENTRY_KEY_REFUSED);
  }
}
