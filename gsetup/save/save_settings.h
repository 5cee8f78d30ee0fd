// Saving, as every screen of the graphical setup does it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/uefi/types.h"

// Writes the setup variables and then what the screens keep of their own, and logs what it wrote for Last Modified.
// When the save is refused it says so, and the edits stay. When some writes fail, what was written is no longer listed
// as a change, and the message names what was not, which stays changed. Returns false in both cases.
bool SaveSettings();

// Writes the boot order alone, as the front page edits it, and logs its changes. Says so when it cannot.
bool SaveEditedBootOrder(std::span<const UINT16> Order);

void ReportSaveFailure();
// Names, in one message, what a save could not write and so stays changed; and says whether it wrote the rest.
void ReportUnsavedChanges(std::vector<std::u16string> Subjects, bool WroteOthers);
