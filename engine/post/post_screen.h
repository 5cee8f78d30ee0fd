// The power-on screen: the quiet-boot logo, or the text post screen.
#pragma once

#include "platform/protocols/engine_settings.h"

// Fixes the text grid, reads the quiet-boot setting and draws one of the two.
void SetUpPostScreen();
// Wipes the screen, with the logo if it is there, and draws the text post screen.
void SwitchToTextPostScreen();
void DrawPostScreen();

QUIET_BOOT_MODE ReadQuietBootMode();
// The default of HOOK_SHOW_QUIET_BOOT_LOGO.
void ShowQuietBootLogo();
// A line for the user on the power-on screen: under the setup prompt while the logo shows, where console text is
// kept off the screen, else in the text screen's messages.
void ShowPostNotice(const CHAR16* Text);
