// The plain box in which passwords are asked for at power-on.
#pragma once

#include "engine/text_screen/text_cursor.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/status.h"

// Clears the screen and draws a box with the message as its title and a line of Width cells. Returns where that line
// begins.
TEXT_POSITION ShowTextMessageBox(EFI_STRING_ID Message, UINTN Width);

// Shows the message on the line. With Wait, it stays until Enter is pressed once it has been read.
void ShowTextMessageLine(UINTN Width, EFI_STRING_ID Message, TEXT_POSITION Line, bool Wait);

// Echoes '*' on the line. The buffer holds Maximum + 1 characters, and is zero behind the text. EFI_ABORTED for Esc.
// Enter on an empty line is refused, so that a held or repeated Enter spends no try; Enter and Esc count only once the
// line has been on the screen for the reading time, while the text typed before that is kept.
EFI_STATUS ReadMaskedLine(CHAR16* Buffer, UINTN Maximum, TEXT_POSITION Line);
