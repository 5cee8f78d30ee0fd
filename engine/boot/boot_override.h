// The special controls that boot something or run an action when they are chosen in the text-mode pages.
#pragma once

struct SETUP_CONTROL_RECORD;

// True when the control was such a one and its action has run.
bool RunBootOverrideAction(SETUP_CONTROL_RECORD& Control);
