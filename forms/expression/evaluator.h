// Evaluates the expression of a condition, a check, a rule or a VALUE.
#pragma once

#include "forms/expression/expression_value.h"
#include "forms/tables/records.h"

// `Opening` is the opcode whose scope begins with the expression. Questions and strings are looked up from `Control`.
// On failure the result is undefined.
EFI_STATUS EvaluateExpression(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Opening,
                              IFR_EXPRESSION_VALUE& Result);

// The cached value of a question of the page or, failing that, of its form set: a boolean for a check box, a string for
// a string, else a number. An unknown question is 0.
IFR_EXPRESSION_VALUE GetQuestionValueById(UINT16 QuestionId, UINTN PageIndex);
