// Lets the platform report a failed power-on check before the time-out starts.
#pragma once

// Asks for setup when the user chooses it at the platform's prompt.
void CheckCmosFailure();
