// What the engine needs of the graphical setup, which lies above it and implements these calls.
#pragma once

#include "platform/protocols/board_helper.h"

// Runs setup, the boot menu or the update utility. Does not return when the user leaves with a save.
EFI_STATUS EnterGraphicalSetup();

// Reads the setup's fonts and pictures ahead, which calls no other driver: for the power-on screen's wait for a key.
void ReadSetupFilesAhead();
// Draws the glyphs of one more of the setup's text sizes ahead, for the same wait. False once all are drawn, or when
// the fonts were not read.
bool DrawSetupGlyphsAhead();

// Once per boot, before the first setup or boot-menu screen: runs the setup password check.
void PrepareSetupScreenOnce();

// Runs the handler that the exit page's action table has for the id; an unknown id does nothing.
void RunExitPageAction(UINT8 ActionId);

// Asks for a line of text. Buffer has room for Size characters, its terminator included, and changes only on Ok.
// Without Strings the box has its own title and prompt.
void RunTextBox(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, EFI_STRING_ID Prompt, CHAR16* Buffer, UINT16 Size);

// Runs the overclocking-profile page until it is left. Says so and returns EFI_LOAD_ERROR when there is no USB drive.
EFI_STATUS RunOcProfilePage(PROFILE_CALLBACK Callback);
