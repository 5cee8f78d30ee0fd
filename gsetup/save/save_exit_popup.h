// The popup that lists the pending changes, and on Ok saves them and resets.
#pragma once

void OpenSaveExitPopup();
