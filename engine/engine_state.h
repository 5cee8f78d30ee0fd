// The engine's state during one boot, which the post screen, the hot keys, the flow and the setup share.
#pragma once

#include "platform/protocols/boot_flow.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/post_screen_override.h"
#include "platform/uefi/graphics.h"

extern POST_PHASE gPostPhase;
extern POST_SCREEN_FLAGS gPostScreenFlags;
// The logo is showing in place of the text post screen.
extern bool gQuietBoot;
// Set while setup runs; the form browser then refuses SendForm.
extern bool gInSetup;
// Cleared while setup runs from the post-and-boot flow.
extern bool gPostTextAllowed;
// Granted by a password check. A user never enters setup from the flow.
extern ACCESS_LEVEL gAccessLevel;
// The active calls of RunPostAndBootFlow.
extern UINTN gFlowDepth;

// Requests of the hot keys, which a timer notification may make at any time.
extern volatile bool gSetupRequested;
extern volatile BOOT_FLOW gBootFlowValue;
// The page at which setup opens when the boot flow names one, else 0.
extern UINT32 gStartPageIndex;

// Null without a graphics console.
extern EFI_GRAPHICS_OUTPUT_PROTOCOL* gGraphicsOutput;
// Null until the post screen has been set up, and on a platform without the protocol.
extern EFI_CONSOLE_CONTROL_PROTOCOL* gConsoleControl;
// Does nothing without console control.
void SetConsoleScreenMode(CONSOLE_SCREEN_MODE Mode);

// A timer that a board may leave here to have it closed before setup and before a boot.
extern EFI_EVENT gPostTimerEvent;
void ClosePostTimerEvent();

// The "BootFlow" variable; Normal when it is absent.
BOOT_FLOW ReadStoredBootFlow();
EFI_STATUS WriteStoredBootFlow(BOOT_FLOW Flow);
