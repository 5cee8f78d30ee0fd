// Watches the consoles arrive, and starts the post screen, the power-on password check and the hot-key poll once the
// consoles that they need are there.
#pragma once

#include "platform/protocols/console_control.h"

enum CONSOLE_BIT : UINT32 {
  kGraphicsConsole = 0x01,
  kConsoleControl = 0x02,
  kTextInputConsole = 0x04,
  kTextOutputConsole = 0x08,
  kPointerConsole = 0x10,
};

// The consoles seen so far.
extern UINT32 gConsoleMask;
// Polls the hot keys twice a second until the post-and-boot flow takes over.
extern EFI_EVENT gHotKeyPollEvent;

// The notifications do nothing until StartWatchingConsoles, which also handles the consoles that are already there.
// After a failure none is left.
EFI_STATUS RegisterConsoleNotifications();
void StartWatchingConsoles();

// Each does its work on the first call only.
void EnsurePostScreen();
void CheckPasswordAndStartHotKeyPoll();
