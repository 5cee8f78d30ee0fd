// Where a question's value is, and how it moves between its storage and the variable cache.
#pragma once

#include <optional>
#include <vector>

#include "engine/variables/cache_entry.h"
#include "forms/tables/records.h"
#include "platform/uefi/services.h"

inline UINTN GetQuestionVarOffset(const SETUP_CONTROL_RECORD& Control) {
  return Control.VariableOffset;
}

// The bytes that the question takes in its variable, an ordered list's too; 0 for a control without a value.
UINTN GetQuestionWidth(const SETUP_CONTROL_RECORD& Control);

// The size of the control's value as its kind has it: 2 for a text, the container count for an ordered list.
UINTN GetControlValueSize(const SETUP_CONTROL_RECORD& Control);

// The question's bytes in the cache; empty when it has none or they cannot be read.
std::vector<UINT8> GetQuestionBytes(const SETUP_CONTROL_RECORD& Control);
// The same as a number, from at most eight bytes.
std::optional<UINT64> GetQuestionNumber(const SETUP_CONTROL_RECORD& Control);

// Writes the question's bytes with SetCachedValue; the value is cut or zero-filled to the question's width.
EFI_STATUS SetQuestionBytes(const SETUP_CONTROL_RECORD& Control, ByteSpan Value);
EFI_STATUS SetQuestionNumber(const SETUP_CONTROL_RECORD& Control, UINT64 Value);

// The same into any array, and untranslated.
EFI_STATUS WriteQuestionBytes(VariableCache& Array, const SETUP_CONTROL_RECORD& Control, ByteSpan Value);

// Reads the question from its storage into the cache. When nothing changed, an interactive question's driver is asked
// to RETRIEVE it. EFI_UNSUPPORTED for a kind without a value.
EFI_STATUS LoadQuestionValue(const SETUP_CONTROL_RECORD& Control);

// A date or time, in the clock, the wake-up timer or the cache as its opcode says.
EFI_STATUS ReadDateTimeQuestion(const SETUP_CONTROL_RECORD& Control, EFI_TIME& Time);
EFI_STATUS WriteDateTimeQuestion(const SETUP_CONTROL_RECORD& Control, const EFI_TIME& Time);

// Whether the password is stored encoded: always in the engine's and the drives' variables, else as registered.
bool IsEncodedPasswordQuestion(const SETUP_CONTROL_RECORD& Control);
void RegisterEncodedPasswordQuestion(const EFI_GUID& FormSetGuid, UINT16 QuestionId, bool Encoded);
