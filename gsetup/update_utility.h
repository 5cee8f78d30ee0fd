// The way from the graphical setup into the firmware update utility, which implements it.
#pragma once

// Shows the utility; the main loop then runs it.
void RunFlashUtility();
