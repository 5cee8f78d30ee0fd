// The easy page's selector of the system tuning mode. The choice reaches the cached settings only when it is stored.
#pragma once

// Shows the mode of the cached settings.
void ReadTuningModes();

// Stepping never arrives at "Customized".
void OnTuningModeNext();
void OnTuningModePrevious();
