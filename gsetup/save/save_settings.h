// Saving, as every screen of the graphical setup does it.
#pragma once

#include <string>
#include <vector>

// Writes the setup variables and then what the screens keep of their own. When the save is refused it says so, and
// the edits stay. When some writes fail, what was written is no longer listed as a change, and the message names
// what was not, which stays changed. Returns false in both cases.
bool SaveSettings();

void ReportSaveFailure();
// Names, in one message, what a save could not write and so stays changed; and says whether it wrote the rest.
void ReportUnsavedChanges(std::vector<std::u16string> Subjects, bool WroteOthers);
