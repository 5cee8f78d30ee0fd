// Recognises special controls (boot order, exit items, language and the like) by the condition in front of them, and
// tailors copies of them.
#pragma once

#include <span>

#include "forms/storage/options.h"
#include "forms/tables/records.h"

constexpr UINT16 kNotSpecial = 0xFFFE;
constexpr UINT16 kRepeatedControl = 0xFFFF;  // one copy for each that the compared variable counts

struct CONDITION_QUESTION {
  const SPECIAL_CONTROL_RECORD* Special = nullptr;  // null for an ordinary control
  const EFI_IFR_OP_HEADER* Comparison = nullptr;    // the EQ_ID_VAL or EQ_ID_VAL_LIST
  UINT16 Value = kNotSpecial;                       // what it compares with: the item that the control stands for
  UINT16 QuestionId = 0;                            // the compared question
  UINT32 VariableIndex = 0;                         // and its variable
};

// The outermost condition around the control that compares a question of a special variable.
CONDITION_QUESTION ResolveConditionQuestion(const SETUP_CONTROL_RECORD& Control);

// ResolveConditionQuestion's value and, when asked for, its record.
UINT16 GetConditionVariable(const SETUP_CONTROL_RECORD& Control, const SPECIAL_CONTROL_RECORD** Special = nullptr);

// The variable of the question that the control's outermost condition begins by comparing; 0 when there is none.
UINT32 GetConditionVariableIndex(const SETUP_CONTROL_RECORD& Control);

// The value of the first EQ_ID_VAL of the innermost SUPPRESS_IF around the control; 0xFFFF when there is none.
UINT16 GetConditionCompareValue(const SETUP_CONTROL_RECORD& Control);

// The functions below give the control a changed copy of its opcodes; other controls and other copies see no change.

// Makes a special control stand for item `Value`.
void SetConditionCompareValue(SETUP_CONTROL_RECORD& Control, UINT16 Value);

// Sets the texts in the record and in the opcode.
void SetControlTexts(SETUP_CONTROL_RECORD& Control, EFI_STRING_ID Prompt, EFI_STRING_ID Help);

// Replaces the question's scope by `Options`, as 16-bit values.
void ExpandControlOpcode(SETUP_CONTROL_RECORD& Control, std::span<const QUESTION_OPTION> Options);
