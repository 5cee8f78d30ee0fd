/*
 * Plays the keyboard, the pointer and the text screen behind the firmware's console protocols.
 * Tests put keys and pointer states into queues that the protocol functions empty from the front,
 * and text output lands in a grid of cells that tests read back. The mode, cursor and attribute
 * are kept in gMode, which is also what the output protocol shows its callers; the grid must have
 * the size of the current mode, so a change of mode also clears the screen. Writes to the screen
 * are timed, so that a simulated key press can first let enough virtual time pass for reading.
 */
#include "tests/host/rig/console.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "engine/input/reading_time.h"
#include "tests/host/rig/clock.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/protocols.h"
#include "tests/host/rig/text.h"

namespace rig {
namespace {

// PressKey stops waiting after this even if nothing has read the key, which then stays in the
// queue.
constexpr Duration kLongestKeyWait = 5s;
// Serves twice: as the margin on top of the reading time, and as the time for a key to take
// effect.
constexpr Duration kKeySettleTime = 60ms;

// When the screen first changed after the test last looked at it.
std::optional<Duration> gFirstWriteSinceLook;

struct GRID {
  UINTN Columns;
  UINTN Rows;
};
// The index is the mode number. Mode 1 is left empty, so it counts towards MaxMode but QueryMode
// and SetMode refuse it.
constexpr GRID kModes[] = {{80, 25}, {}, {100, 31}};

// Cells are stored row by row, as many as the current mode has columns times rows.
struct CONSOLE {
  std::deque<EFI_KEY_DATA> Keys;
  std::deque<EFI_SIMPLE_POINTER_STATE> PointerStates;
  std::vector<TEXT_CELL> Cells;
};

using TextIn = EFI_SIMPLE_TEXT_INPUT_PROTOCOL;
using TextInEx = EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL;
using TextOut = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

constinit EFI_SIMPLE_TEXT_OUTPUT_MODE gMode{.MaxMode = std::size(kModes), .Attribute = EFI_LIGHTGRAY};
constinit EFI_SIMPLE_POINTER_MODE gPointerMode{1, 1, 1, true, true};

CONSOLE& Console() {
  return Lasting<CONSOLE>();
}

const GRID& Grid() {
  return kModes[gMode.Mode];
}

// Leaves the result untouched when the queue is empty.
template <typename Element>
EFI_STATUS TakeFirst(std::deque<Element>& Queue, Element* Result) {
  if (Queue.empty())
    return EFI_NOT_READY;
  *Result = Queue.front();
  Queue.pop_front();
  return EFI_SUCCESS;
}

// A poll that finds no key lets virtual time pass, so a loop that only polls the keyboard still
// sees timers fire.
EFI_STATUS ReadKeyStrokeEx(TextInEx*, EFI_KEY_DATA* Key) {
  const EFI_STATUS Status = TakeFirst(Console().Keys, Key);
  if (EFI_ERROR(Status))
    Idle();
  return Status;
}

// Takes from the same queue as the extended protocol, so a key read through one is gone for the
// other. The shift state is dropped, and without a key the result is all zeros.
EFI_STATUS ReadKeyStroke(TextIn*, EFI_INPUT_KEY* Key) {
  EFI_KEY_DATA Data{};
  const EFI_STATUS Status = ReadKeyStrokeEx(nullptr, &Data);
  *Key = Data.Key;
  return Status;
}

// A template because the Reset functions of both input protocols differ only in the type of their
// first parameter.
template <typename Protocol>
EFI_STATUS DropKeys(Protocol*, BOOLEAN) {
  Console().Keys.clear();
  return EFI_SUCCESS;
}

// Also gives the grid its size, so gMode.Mode must be set before the call. The blanks take on the
// current attribute.
EFI_STATUS ClearScreen(TextOut*) {
  NoteScreenWritten();
  Console().Cells.assign(Grid().Columns * Grid().Rows, {u' ', UINT8(gMode.Attribute)});
  gMode.CursorColumn = gMode.CursorRow = 0;
  return EFI_SUCCESS;
}

// On the bottom row the cursor stays and the text scrolls: the top row is dropped and a blank one
// is added at the end, which keeps the number of cells the same.
void FeedLine() {
  auto& Cells = Console().Cells;
  if (UINTN(gMode.CursorRow) + 1 < Grid().Rows) {
    ++gMode.CursorRow;
    return;
  }
  Cells.erase(Cells.begin(), Cells.begin() + Grid().Columns);
  Cells.insert(Cells.end(), Grid().Columns, {u' ', UINT8(gMode.Attribute)});
}

// Line feed and carriage return are separate moves: a line feed alone keeps the column. Other
// characters overwrite the cell under the cursor with the current attribute.
EFI_STATUS OutputString(TextOut*, const CHAR16* Text) {
  NoteScreenWritten();
  for (; *Text; ++Text) {
    if (*Text == CHAR_CARRIAGE_RETURN) {
      gMode.CursorColumn = 0;
    } else if (*Text == CHAR_LINEFEED) {
      FeedLine();
    } else if (*Text == CHAR_BACKSPACE) {
      // Only moves the cursor; the cell keeps its character, and column 0 is the limit.
      gMode.CursorColumn = std::max(gMode.CursorColumn - 1, 0);
    } else {
      Console().Cells[gMode.CursorRow * Grid().Columns + gMode.CursorColumn] = {*Text, UINT8(gMode.Attribute)};
      // Wraps as soon as the last column is filled, so the column is in range for the next
      // character. With 80 columns, a character in column 79 leaves the cursor at column 0 of the
      // next row, or scrolls from the bottom one.
      if (UINTN(++gMode.CursorColumn) == Grid().Columns)
        OutputString(nullptr, u"\r\n");
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS QueryMode(TextOut*, UINTN Mode, UINTN* Columns, UINTN* Rows) {
  if (Mode >= std::size(kModes) || kModes[Mode].Columns == 0)
    return EFI_UNSUPPORTED;
  *Columns = kModes[Mode].Columns;
  *Rows = kModes[Mode].Rows;
  return EFI_SUCCESS;
}

EFI_STATUS SetMode(TextOut*, UINTN Mode) {
  // QueryMode serves as the check; the size it fills in is not used.
  if (GRID Size; EFI_ERROR(QueryMode(nullptr, Mode, &Size.Columns, &Size.Rows)))
    return EFI_UNSUPPORTED;
  // Must come before the clearing, which sizes the grid by this mode.
  gMode.Mode = INT32(Mode);
  return ClearScreen(nullptr);
}

// Refusing positions outside the grid keeps the cell index in OutputString within bounds.
EFI_STATUS SetCursorPosition(TextOut*, UINTN Column, UINTN Row) {
  if (Column >= Grid().Columns || Row >= Grid().Rows)
    return EFI_UNSUPPORTED;
  gMode.CursorColumn = INT32(Column);
  gMode.CursorRow = INT32(Row);
  return EFI_SUCCESS;
}

constinit TextIn gTextIn{DropKeys, ReadKeyStroke};

constinit TextInEx gTextInEx{
    .Reset = DropKeys,
    .ReadKeyStrokeEx = ReadKeyStrokeEx,
    .SetState = [](TextInEx*, UINT8*) { return EFI_SUCCESS; },
    .RegisterKeyNotify = [](TextInEx*, EFI_KEY_DATA*, EFI_KEY_NOTIFY_FUNCTION, void**) { return EFI_UNSUPPORTED; },
    .UnregisterKeyNotify = [](TextInEx*, void*) { return EFI_INVALID_PARAMETER; },
};

constinit TextOut gTextOut{
    .Reset = [](TextOut*, BOOLEAN) { return SetMode(nullptr, 0); },
    .OutputString = OutputString,
    .TestString = [](TextOut*, const CHAR16*) { return EFI_SUCCESS; },
    .QueryMode = QueryMode,
    .SetMode = SetMode,
    .SetAttribute =
        [](TextOut*, UINTN Attribute) {
          gMode.Attribute = INT32(Attribute);
          return EFI_SUCCESS;
        },
    .ClearScreen = ClearScreen,
    .SetCursorPosition = SetCursorPosition,
    .EnableCursor =
        [](TextOut*, BOOLEAN Visible) {
          gMode.CursorVisible = Visible;
          return EFI_SUCCESS;
        },
    .Mode = &gMode,
};

constinit EFI_SIMPLE_POINTER_PROTOCOL gPointer{
    .Reset = [](EFI_SIMPLE_POINTER_PROTOCOL*, BOOLEAN) { return EFI_SUCCESS; },
    .GetState = [](EFI_SIMPLE_POINTER_PROTOCOL*,
                   EFI_SIMPLE_POINTER_STATE* State) { return TakeFirst(Console().PointerStates, State); },
    .Mode = &gPointerMode,
};

// For a new boot: code may have put functions of its own in them since.
const TextIn kTextInAtPowerOn = gTextIn;
const TextInEx kTextInExAtPowerOn = gTextInEx;
const TextOut kTextOutAtPowerOn = gTextOut;
const EFI_SIMPLE_POINTER_PROTOCOL kPointerAtPowerOn = gPointer;

}  // namespace

// Puts back the protocol tables, empties both queues and returns to a blank mode 0.
void RestartConsole() {
  // The wait event outlives the reset: it is carried over from the running table and again shared
  // by both input protocols.
  const EFI_EVENT WaitForKey = gTextIn.WaitForKey;
  gTextIn = kTextInAtPowerOn;
  gTextInEx = kTextInExAtPowerOn;
  gTextIn.WaitForKey = gTextInEx.WaitForKeyEx = WaitForKey;
  gTextOut = kTextOutAtPowerOn;
  gPointer = kPointerAtPowerOn;
  Console().Keys.clear();
  Console().PointerStates.clear();
  // Has to precede ClearScreen, which takes both the grid size and the attribute from here.
  gMode = {.MaxMode = std::size(kModes), .Attribute = EFI_LIGHTGRAY};
  ClearScreen(nullptr);
}

void InstallConsole() {
  // Runs when somebody checks or waits for the event, and signals it only if a key is queued. The
  // key itself stays there for a later read.
  const auto SignalIfKeyWaits = [](EFI_EVENT Event, void*) {
    if (QueuedKeyCount())
      gBS->SignalEvent(Event);
  };
  gBS->CreateEvent(EVT_NOTIFY_WAIT, TPL_NOTIFY, SignalIfKeyWaits, nullptr, &gTextIn.WaitForKey);
  gTextInEx.WaitForKeyEx = gTextIn.WaitForKey;
  ClearScreen(nullptr);

  gST->ConIn = &gTextIn;
  // Each Install passes its handle on to the next, so both keyboard protocols and the pointer
  // share one handle.
  gST->ConsoleInHandle = Install(&gPointer, Install(&gTextInEx, Install(&gTextIn)));
  gST->ConOut = gST->StdErr = &gTextOut;
  gST->ConsoleOutHandle = gST->StandardErrorHandle = Install(&gTextOut);
}

void QueueKey(UINT16 ScanCode, CHAR16 Character, UINT32 ShiftState) {
  Console().Keys.push_back({{ScanCode, Character}, {EFI_SHIFT_STATE_VALID | ShiftState, EFI_TOGGLE_STATE_VALID}});
}

UINTN QueuedKeyCount() {
  return Console().Keys.size();
}

// Later writes do not move the time; it stays that of the first write until ReadTheScreen forgets
// it.
void NoteScreenWritten() {
  if (!gFirstWriteSinceLook)
    gFirstWriteSinceLook = Now();
}

// The wait is extended at most once. If something is first drawn 100 ms into the wait, that wait
// ends 100 ms too early for it and another 100 ms follow; drawing during the extension adds
// nothing.
void ReadTheScreen() {
  // A little longer than the shortest time in which a question can be read, which counts from its finished frame.
  const Duration ReadingTime = std::chrono::milliseconds(kQuestionReadingTimeMs) + kKeySettleTime;
  gFirstWriteSinceLook.reset();
  RunFor(ReadingTime);
  // What appeared meanwhile is read for as long.
  if (gFirstWriteSinceLook && *gFirstWriteSinceLook + ReadingTime > Now())
    RunFor(*gFirstWriteSinceLook + ReadingTime - Now());
}

// Returns normally even if the key was never read; QueuedKeyCount tells the difference.
void PressKey(UINT16 ScanCode, CHAR16 Character, UINT32 ShiftState) {
  ReadTheScreen();
  QueueKey(ScanCode, Character, ShiftState);
  RunUntil([] { return QueuedKeyCount() == 0; }, kLongestKeyWait);
  RunFor(kKeySettleTime);
}

void Type(const std::u16string& Text) {
  for (const CHAR16 Character : Text)
    PressKey(SCAN_NULL, Character);
}

void QueuePointerState(const EFI_SIMPLE_POINTER_STATE& State) {
  Console().PointerStates.push_back(State);
}

TEXT_CELL ConsoleCell(UINTN Column, UINTN Row) {
  return Console().Cells.at(Row * Grid().Columns + Column);
}

std::string ConsoleRow(UINTN Row) {
  std::u16string Text;
  for (UINTN Column = 0; Column < Grid().Columns; ++Column)
    Text += ConsoleCell(Column, Row).Character;
  // In a blank row the search finds nothing and returns the largest value, which plus 1 wraps to 0
  // and so gives an empty string.
  return ToUtf8(Text.substr(0, Text.find_last_not_of(u' ') + 1));
}

std::string ConsoleText() {
  std::string Text;
  for (UINTN Row = 0; Row < Grid().Rows; ++Row)
    Text += ConsoleRow(Row) + '\n';
  return Text;
}

}  // namespace rig
