// The current settings as a text for people to read.
#pragma once

#include <string>

// A byte-order mark, a time stamp, and one "Prompt [value]" line for each setting of the board's own pages. Empty when
// there is no such setting.
std::u16string WriteSettingsText();
