#include "engine/input/keys.h"

#include "engine/support/events.h"
#include "engine/support/strings.h"

namespace {

struct KEY_BINDING {
  KeyAction Action;
  EFI_INPUT_KEY Key;
  UINT32 ShiftState = 0;
};

constexpr KEY_BINDING kKeyBindings[] = {
    {KeyAction::Enter, {SCAN_NULL, CHAR_CARRIAGE_RETURN}},
    {KeyAction::Tab, {SCAN_NULL, CHAR_TAB}},
    {KeyAction::ShiftTab, {SCAN_NULL, CHAR_TAB}, kEitherShift},
    {KeyAction::Backspace, {SCAN_NULL, CHAR_BACKSPACE}},
    {KeyAction::Minus, {SCAN_NULL, u'-'}},
    {KeyAction::Space, {SCAN_NULL, u' '}},
    {KeyAction::Plus, {SCAN_NULL, u'+'}},
    {KeyAction::Left, {SCAN_LEFT, CHAR_NULL}},
    {KeyAction::Right, {SCAN_RIGHT, CHAR_NULL}},
    {KeyAction::Up, {SCAN_UP, CHAR_NULL}},
    {KeyAction::Down, {SCAN_DOWN, CHAR_NULL}},
    {KeyAction::Escape, {SCAN_ESC, CHAR_NULL}},
    {KeyAction::PageUp, {SCAN_PAGE_UP, CHAR_NULL}},
    {KeyAction::PageDown, {SCAN_PAGE_DOWN, CHAR_NULL}},
    {KeyAction::LetterK, {SCAN_NULL, u'k'}},
    {KeyAction::LetterM, {SCAN_NULL, u'm'}},
    {KeyAction::Home, {SCAN_HOME, CHAR_NULL}},
    {KeyAction::End, {SCAN_END, CHAR_NULL}},
};

constexpr UINTN kKeyPollMicroseconds = 10'000;

bool CarriesOnlyModifiers(const KEY_RECORD& Record) {
  return (Record.KeyState.KeyToggleState & EFI_KEY_STATE_EXPOSED) != 0 && Record.Key.ScanCode == SCAN_NULL &&
         Record.Key.UnicodeChar == CHAR_NULL;
}

// A console splitter that does not know the protocol leaves it on the keyboard's own handle.
KEY_CODE_PROTOCOL* FindKeyCodeProtocol() {
  auto* KeyCode = HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
  return KeyCode != nullptr ? KeyCode : LocateProtocol<KEY_CODE_PROTOCOL>();
}

EFI_STATUS ReadStroke(KEY_RECORD& Record) {
  Record = {};
  if (KEY_CODE_PROTOCOL* KeyCode = FindKeyCodeProtocol())
    return KeyCode->ReadKey(KeyCode, &Record);
  auto* Input = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  if (Input == nullptr)
    return EFI_UNSUPPORTED;
  EFI_KEY_DATA Data = {};
  const EFI_STATUS Status = Input->ReadKeyStrokeEx(Input, &Data);
  Record.Key = Data.Key;
  Record.KeyState = Data.KeyState;
  return Status;
}

}  // namespace

bool CompareKeyData(UINT32 ActualShiftState, UINT32 WantedShiftState) {
  for (const UINT32 Pair : {kEitherShift, kEitherControl, kEitherAlt, kEitherLogo}) {
    if ((WantedShiftState & Pair) == Pair && (ActualShiftState & Pair) != 0)
      ActualShiftState |= Pair;
  }
  return ((ActualShiftState ^ WantedShiftState) & ~EFI_SHIFT_STATE_VALID) == 0;
}

bool IsKey(const KEY_RECORD& Record, EFI_INPUT_KEY Wanted, UINT32 WantedShiftState) {
  return Record.Key.ScanCode == Wanted.ScanCode && Record.Key.UnicodeChar == Wanted.UnicodeChar &&
         CompareKeyData(Record.KeyState.KeyShiftState, WantedShiftState);
}

KeyAction MapKeyToActionDefault(KEY_RECORD Key) {
  for (const KEY_BINDING& Binding : kKeyBindings) {
    if (IsKey(Key, Binding.Key, Binding.ShiftState))
      return Binding.Action;
  }
  if (IsAsciiLetter(Key.Key.UnicodeChar))
    return KeyAction::Letter;
  return IsDecimalDigit(Key.Key.UnicodeChar) ? KeyAction::Digit : KeyAction::None;
}

KeyAction MapMouseToActionDefault(const MOUSE_ACTION_RECORD* Record) {
  if (Record == nullptr)
    return KeyAction::None;
  switch (Record->Event) {
    case MOUSE_EVENT::RightClick: return KeyAction::Escape;
    case MOUSE_EVENT::Other: return KeyAction::PointerOther;
    case MOUSE_EVENT::LeftClick: return KeyAction::Enter;
    case MOUSE_EVENT::Drag: return KeyAction::PointerDrag;
    case MOUSE_EVENT::Secondary: return KeyAction::PointerSecondary;
  }
  return KeyAction::None;
}

EFI_STATUS ReadKeyRecord(KEY_RECORD& Record) {
  const EFI_STATUS Status = ReadStroke(Record);
  return !EFI_ERROR(Status) && CarriesOnlyModifiers(Record) ? EFI_NOT_READY : Status;
}

EFI_STATUS ReadKeyAndDropQueue(KEY_RECORD& Record) {
  if (const EFI_STATUS Status = ReadKeyRecord(Record); EFI_ERROR(Status))
    return Status;
  for (KEY_RECORD Repeat; !EFI_ERROR(ReadKeyRecord(Repeat));)
    continue;
  return EFI_SUCCESS;
}

void DropQueuedKeys() {
  for (KEY_RECORD Stroke; !EFI_ERROR(ReadStroke(Stroke));)
    continue;
}

void WaitForKeyPress() {
  // WaitForEvent lets the processor sleep, but works only at TPL_APPLICATION.
  if (UINTN Index; gST->ConIn != nullptr && !EFI_ERROR(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &Index)))
    return;
  while (gST->ConIn == nullptr || gBS->CheckEvent(gST->ConIn->WaitForKey) == EFI_NOT_READY)
    gBS->Stall(kKeyPollMicroseconds);
}
