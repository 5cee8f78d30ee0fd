// The expression operators that take or make strings.
#pragma once

#include "forms/expression/expression_value.h"

// Pops the operands of `Opcode` and pushes its result. Nothing when the opcode is not one of these operators.
std::optional<EFI_STATUS> ApplyStringOperator(const EFI_IFR_OP_HEADER* Opcode, OperandStack& Stack);
