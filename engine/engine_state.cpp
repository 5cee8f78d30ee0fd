#include "engine/engine_state.h"

#include "engine/support/events.h"
#include "engine/support/variables.h"

POST_PHASE gPostPhase;
POST_SCREEN_FLAGS gPostScreenFlags;
bool gQuietBoot;
bool gInSetup;
bool gPostTextAllowed = true;
ACCESS_LEVEL gAccessLevel;
UINTN gFlowDepth;
volatile bool gSetupRequested;
volatile BOOT_FLOW gBootFlowValue;
UINT32 gStartPageIndex;
EFI_GRAPHICS_OUTPUT_PROTOCOL* gGraphicsOutput;
EFI_CONSOLE_CONTROL_PROTOCOL* gConsoleControl;
EFI_EVENT gPostTimerEvent;

void SetConsoleScreenMode(CONSOLE_SCREEN_MODE Mode) {
  if (gConsoleControl != nullptr)
    gConsoleControl->SetMode(gConsoleControl, Mode);
}

void ClosePostTimerEvent() {
  CloseEventAndClear(&gPostTimerEvent);
}

BOOT_FLOW ReadStoredBootFlow() {
  return ReadVariable<BOOT_FLOW>(kBootFlowName, kBootFlowGuid).value_or(BOOT_FLOW::Normal);
}

EFI_STATUS WriteStoredBootFlow(BOOT_FLOW Flow) {
  return WriteVariable(kBootFlowName, kBootFlowGuid, kVolatileBootVariable, Flow);
}
