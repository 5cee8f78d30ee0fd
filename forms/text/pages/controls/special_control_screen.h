// The special controls as the text-mode pages run them: on the console, with the console's message boxes.
#pragma once

#include "forms/tables/records.h"

// True when the control was a special one that has had its whole effect, so that its target page is not to be opened.
bool RunTextModeSpecialControl(SETUP_CONTROL_RECORD& Control);
