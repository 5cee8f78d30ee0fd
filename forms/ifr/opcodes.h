// Reads the fields of statement and question opcodes. A null opcode, or one without the field, gives 0.
#pragma once

#include "platform/bytes.h"
#include "platform/uefi/ifr.h"

// Has a question header; a RESET_BUTTON has none.
bool IsQuestionOpcode(const EFI_IFR_OP_HEADER* Opcode);
// SUPPRESS_IF, GRAY_OUT_IF or DISABLE_IF.
bool IsConditionOpcode(const EFI_IFR_OP_HEADER* Opcode);
// INCONSISTENT_IF or NO_SUBMIT_IF.
bool IsCheckOpcode(const EFI_IFR_OP_HEADER* Opcode);
// FORM or FORM_MAP.
bool IsFormOpcode(const EFI_IFR_OP_HEADER* Opcode);
// An operand or operator of an expression.
bool IsExpressionOpcode(const EFI_IFR_OP_HEADER* Opcode);

// Null unless the opcode is a question.
const EFI_IFR_QUESTION_HEADER* GetQuestionHeader(const EFI_IFR_OP_HEADER* Opcode);

// Of a question or a RESET_BUTTON.
EFI_STRING_ID GetIfrPromptId(const EFI_IFR_OP_HEADER* Opcode);
// Of a question, a RESET_BUTTON or a TEXT.
EFI_STRING_ID GetIfrHelpId(const EFI_IFR_OP_HEADER* Opcode);
// Of a FORM, a SUBTITLE or a FORM_SET.
EFI_STRING_ID GetIfrTitleId(const EFI_IFR_OP_HEADER* Opcode);

// The range of a NUMERIC, or the length in characters of a PASSWORD or STRING.
UINT64 GetIfrMinimum(const EFI_IFR_OP_HEADER* Opcode);
UINT64 GetIfrMaximum(const EFI_IFR_OP_HEADER* Opcode);
UINT64 GetIfrStep(const EFI_IFR_OP_HEADER* Opcode);

// In bytes; 0 for an ORDERED_LIST, whose width depends on its options.
UINTN GetQuestionStorageWidth(const EFI_IFR_OP_HEADER* Opcode);

// The EFI_QF_STORAGE bits of a DATE or TIME.
UINT8 GetDateTimeStorage(const EFI_IFR_OP_HEADER* Opcode);

// The bytes that a value of `Type` takes; 0 for the types without a fixed size.
UINTN GetIfrTypeSize(IfrType Type);

// The little-endian number in the first eight of `Bytes`.
UINT64 NumberFromBytes(ByteSpan Bytes);

// The width (1, 2, 4 or 8) and the value of a ONE_OF_OPTION.
UINTN GetOptionWidth(const EFI_IFR_OP_HEADER* Option);
UINT64 GetOptionValue(const EFI_IFR_OP_HEADER* Option);
