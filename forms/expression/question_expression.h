// Evaluates the short expressions with which a question of a form map reads and writes its value.
#pragma once

#include "forms/expression/expression_value.h"
#include "forms/tables/records.h"

// The expression is one opcode with its scope. Failures are not reported: the result is then undefined.
IFR_EXPRESSION_VALUE EvaluateQuestionExpression(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* First);

// Runs the question's READ, WRITE and default expressions, and stores what READ gives.
void RunValueExpressions(const SETUP_CONTROL_RECORD& Control);
