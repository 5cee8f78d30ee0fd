// What each value of the "BootFlow" variable makes the post-and-boot flow do.
#pragma once

#include "platform/protocols/boot_flow.h"
#include "platform/uefi/hii.h"

struct BOOT_FLOW_ROW;
using BOOT_FLOW_HANDLER = EFI_STATUS (*)(const BOOT_FLOW_ROW& Row);

// A page, by the class and subclass of its form set. Class 0 is no page.
struct BOOT_FLOW_TARGET {
  UINT16 Class = 0;
  UINT16 Subclass = 0;
  UINT16 FormId = 0;
};

struct BOOT_FLOW_ROW {
  BOOT_FLOW Flow;
  BOOT_FLOW_TARGET Target = {};  // setup opens there
  EFI_STRING_ID Message = 0;
  UINT16 MessageSeconds = 0;  // 0: the message stays
  bool NeverBoot = false;
  bool RetryBootOrder = false;  // when nothing has booted, in place of entering setup
  bool TryRemovableMedia = false;
  bool CancelSetup = false;  // and skip the time-out
  BOOT_FLOW_HANDLER Handler = nullptr;
};

// Null for a value without a row.
BOOT_FLOW_ROW* FindBootFlowRow(BOOT_FLOW Flow);

// Runs the row of the stored boot flow. EFI_UNSUPPORTED means "never boot" and EFI_NOT_STARTED "do not wait".
EFI_STATUS ProcessBootFlow();
// For when the boot order is exhausted. EFI_NOT_STARTED means "go through it again".
EFI_STATUS RunBootFlowFallback();
