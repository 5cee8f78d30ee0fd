// Saving, as every screen of the graphical setup does it.
#pragma once

// Writes the setup variables and then what the screens keep of their own. When the save is refused it says so, and
// the edits stay. When some writes fail, what was written is no longer listed as a change, and the message names
// what was not, which stays changed. Returns false in both cases.
bool SaveSettings();

void ReportSaveFailure();
