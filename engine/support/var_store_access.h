// Configuration access to stores that are plain UEFI variables, and to the form browser's copy of a store.
#pragma once

#include "platform/bytes.h"
#include "platform/uefi/hii.h"

// Answers for whichever variable a request names. Its Callback is unsupported.
extern EFI_HII_CONFIG_ACCESS_PROTOCOL gVarStoreConfigAccess;

// Replaces the form browser's current data of a store. Works only where BrowserCallback does.
EFI_STATUS SetBrowserVarStoreData(ByteSpan Data, const EFI_GUID& Guid, const CHAR16* Name);
