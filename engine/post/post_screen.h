// The power-on screen: the quiet-boot logo, or the text post screen.
#pragma once

// Fixes the text grid, reads the quiet-boot setting and draws one of the two.
void SetUpPostScreen();
// Wipes the screen, with the logo if it is there, and draws the text post screen.
void SwitchToTextPostScreen();
void DrawPostScreen();
// The default of HOOK_SHOW_QUIET_BOOT_LOGO.
void ShowQuietBootLogo();
