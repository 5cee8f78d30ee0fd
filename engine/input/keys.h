// Reading keys, and the actions that keys and pointer events stand for.
#pragma once

#include "engine/input/key_action.h"
#include "platform/protocols/key_code.h"

enum class MOUSE_EVENT : UINT32 { RightClick = 1, Other = 2, LeftClick = 4, Drag = 6, Secondary = 9 };

struct MOUSE_ACTION_RECORD {
  UINT32 Row;
  UINT32 Column;
  MOUSE_EVENT Event;
};

// As a wanted shift state, a pair means either of its two keys.
inline constexpr UINT32 kEitherShift = 0x03;
inline constexpr UINT32 kEitherControl = 0x0C;
inline constexpr UINT32 kEitherAlt = 0x30;
inline constexpr UINT32 kEitherLogo = 0xC0;

// Whether the modifiers held are exactly those wanted.
bool CompareKeyData(UINT32 ActualShiftState, UINT32 WantedShiftState);
// The same for a whole stroke.
bool IsKey(const KEY_RECORD& Record, EFI_INPUT_KEY Wanted, UINT32 WantedShiftState = 0);

// Runs HOOK_MAP_MOUSE_ACTION, as MapKeyToAction runs HOOK_MAP_KEY_ACTION.
KeyAction MapMouseToAction(const MOUSE_ACTION_RECORD* Record);
KeyAction MapKeyToActionDefault(KEY_RECORD Key);
KeyAction MapMouseToActionDefault(const MOUSE_ACTION_RECORD* Record);

// Takes one stroke from the key-code protocol, or from Simple Text Input Ex without it. EFI_NOT_READY when none is
// waiting, and for a stroke that carries only modifiers.
EFI_STATUS ReadKeyRecord(KEY_RECORD& Record);
// The same, and drops the strokes queued behind it, which are the repeats of a held key.
EFI_STATUS ReadKeyAndDropQueue(KEY_RECORD& Record);
// Takes every stroke that is waiting and acts on none of them.
void DropQueuedKeys();
// Returns once a key is waiting, without taking it. Works at any TPL below TPL_NOTIFY.
void WaitForKeyPress();
