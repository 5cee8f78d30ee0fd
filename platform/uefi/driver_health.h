// How a driver reports on the devices that it manages, and repairs them.
#pragma once

#include "platform/uefi/hii.h"

enum class EFI_DRIVER_HEALTH_STATUS : UINT32 {
  Healthy,
  RepairRequired,
  ConfigurationRequired,
  Failed,
  ReconnectRequired,
  RebootRequired,
};

// A list of these ends with a null handle.
struct EFI_DRIVER_HEALTH_HII_MESSAGE {
  EFI_HII_HANDLE HiiHandle;
  EFI_STRING_ID StringId;
  UINT64 MessageCode;
};

struct EFI_DRIVER_HEALTH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;
  using Self = EFI_DRIVER_HEALTH_PROTOCOL;

  // Without a controller, the status of all together. The last two may be null; the caller frees Messages.
  EFI_STATUS(*GetHealthStatus)
  (Self*, EFI_HANDLE Controller, EFI_HANDLE Child, EFI_DRIVER_HEALTH_STATUS* Status,
   EFI_DRIVER_HEALTH_HII_MESSAGE** Messages, EFI_HII_HANDLE* Form);
  EFI_STATUS (*Repair)(Self*, EFI_HANDLE Controller, EFI_HANDLE Child, EFI_STATUS (*Progress)(UINTN Done, UINTN Total));
};
