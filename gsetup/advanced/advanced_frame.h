// The advanced mode: one full-screen tree with the top bar, the tabs, the page area, the help line, the hardware
// monitor and the bottom bar.
#pragma once

#include "gsetup/items/item_screen.h"

extern ItemScreen gAdvancedFrame;

// Once per run, after the form sets have been loaded.
void BuildAdvancedFrame();

// Makes the frame the main tree and shows it, with the current page read anew.
void ShowAdvancedFrame();

void SetHelpLine(std::u16string_view Text);
