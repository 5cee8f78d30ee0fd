// Collects the default values that a question declares in its flags, its options and its DEFAULT opcodes.
#pragma once

#include "forms/tables/records.h"

void CollectQuestionDefaults(SETUP_CONTROL_RECORD& Control);
