// The demo board's form set and the driver behind it.
#pragma once

#include "platform/uefi/hii.h"

namespace board {

// Creates the settings that are missing, publishes their defaults and adds the forms to the HII database.
EFI_STATUS StartSetupForms();

// Null until the forms are started.
EFI_HII_HANDLE SetupFormsHandle();

}  // namespace board
