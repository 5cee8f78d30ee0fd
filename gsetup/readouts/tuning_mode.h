// The system tuning mode in the cached settings, and the two switches of the overclocking store that it stands for.
#pragma once

#include "platform/protocols/setup_variable.h"

// A stored value beyond the modes reads as Customized.
TUNING_MODE ReadTuningMode();

// A change of mode sets the switches and calls for a reset.
void SetTuningMode(TUNING_MODE Mode);

// After the defaults were loaded, which reach only the settings that have a question: the mode may have none.
void LoadDefaultTuningMode();

// Takes the cached switches as the last known ones.
void RememberOverclockState();

// The mode becomes Customized when the switches were changed by other means since.
void CheckOverclockChange();
