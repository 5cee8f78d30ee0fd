// Saving, as every screen of the graphical setup does it.
#pragma once

// Writes the setup variables and then what the screens keep of their own. When the save is refused or fails, it says so
// and returns false, and the edits stay.
bool SaveSettings();

void ReportSaveFailure();
