// The start and the clean-up of the setup engine.
#pragma once

#include "platform/uefi/services.h"

// The module entry. After a failure nothing is left that points into the image.
EFI_STATUS SetupEngineEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE* SystemTable);

// Closes the forms, frees the variable cache and the dynamic pages and resets the console. Returns its argument.
EFI_STATUS CleanUpEngine(EFI_STATUS Status);

// Carries the post-screen protocol, the form browser and the boot-logo notification.
extern EFI_HANDLE gPostScreenHandle;
