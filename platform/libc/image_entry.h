// Where a firmware image begins.
#pragma once

#include "platform/uefi/services.h"

// Each image defines this. It runs once the service tables are attached and the static constructors have run.
EFI_STATUS ImageMain();
