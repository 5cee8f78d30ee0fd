// The modal message box of the text screen.
#pragma once

#include "platform/uefi/hii.h"

struct MESSAGE_RECORD {
  EFI_STRING_ID Title = 0;  // in the driver's own package list
  EFI_STRING_ID Text = 0;
  EFI_HII_HANDLE TextHandle = nullptr;  // null for the driver's own package list
};

// `Type` is a MESSAGE_BOX_TYPE. Returns the chosen button, the first being 0, or 0xFF when the box cannot be shown.
UINT8 ShowMessageBoxModal(const MESSAGE_RECORD& Message, UINT8 Type);
