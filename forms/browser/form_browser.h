// The engine as the platform's form browser: SendForm shows another driver's form sets in setup, and BrowserCallback
// lets a driver that is being called read and change the browser's copy of its store.
#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/hii.h"

extern EFI_FORM_BROWSER2_PROTOCOL gFormBrowser;

// The package lists of the running SendForm call; empty when none runs.
extern std::vector<EFI_HII_HANDLE> gSendFormHandles;
// The form set that it asked for, if any.
extern std::optional<EFI_GUID> gSendFormGuid;

// Uninstalls a form browser that another driver installed first.
void RemoveForeignFormBrowser();
