// The handlers that the engine brings for its own hooks.
#pragma once

#include "engine/hooks/hooks.h"

// True when a password was asked for. A refused password halts the machine.
bool CheckPostPassword();
// Whether CheckPostPassword would ask for one now.
bool IsPostPasswordDue();
void CheckSetupPassword();

void StartEngineDefaults();
// Turns the operating system's request for the firmware's user interface into a boot flow.
EFI_STATUS ReadOsIndications();

void LoadDefaultsAction(const VariableCache& Defaults, const MESSAGE_RECORD* Confirmation);
