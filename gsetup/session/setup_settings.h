// The settings of the board's "Setup" variable that steer the screens.
#pragma once

#include "platform/protocols/setup_variable.h"

// As edited so far. All zero when the variable is missing.
SETUP_VARIABLE GetCachedSetup();
