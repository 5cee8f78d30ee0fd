// Decides whether a control is shown, grayed out or hidden, and runs the checks that may refuse a change or a save.
#pragma once

#include <vector>

#include "forms/tables/records.h"

enum class CONDITION_STATE : UINT8 { Normal = 0, Suppressed = 1, GrayedOut = 3, Inconsistent = 4, NoSubmit = 5 };

// Also runs the READ and WRITE expressions of a question whose value is computed.
CONDITION_STATE EvaluateControlCondition(const SETUP_CONTROL_RECORD& Control);

// The state that the conditions from `Outermost` inwards give to `Opcode`; both lie in the control's code.
CONDITION_STATE EvaluateConditionAt(const SETUP_CONTROL_RECORD& Control, const EFI_IFR_OP_HEADER* Outermost,
                                    const EFI_IFR_OP_HEADER* Opcode);

// The bytes of the default that the question's DEFAULT computes; empty when it has none or it fails.
std::vector<UINT8> EvaluateValueExpression(const SETUP_CONTROL_RECORD& Control);

// Each shows the error of the first check that holds, and returns whether there was one.
bool CheckPageInconsistency(const SETUP_PAGE_RECORD& Page);
bool CheckNoSubmit();
