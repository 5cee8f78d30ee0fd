// The special actions behind gotos: boot override, the exit items, and choosing a legacy group, drive or driver.
#pragma once

#include "forms/tables/records.h"

// True when the goto has had its whole effect, so that its target page is not to be opened. A controller's repair
// may change the control's target page to its driver's form.
bool RunGotoAction(SETUP_CONTROL_RECORD& Control);
