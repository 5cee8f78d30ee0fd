// Binding drivers to controllers, and the names that drivers give to both.
#pragma once

#include "platform/uefi/device_path.h"

struct EFI_DRIVER_BINDING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;
  using Self = EFI_DRIVER_BINDING_PROTOCOL;

  EFI_STATUS (*Supported)(Self*, EFI_HANDLE Controller, const EFI_DEVICE_PATH_PROTOCOL* Remaining);
  EFI_STATUS (*Start)(Self*, EFI_HANDLE Controller, const EFI_DEVICE_PATH_PROTOCOL* Remaining);
  EFI_STATUS (*Stop)(Self*, EFI_HANDLE Controller, UINTN ChildCount, EFI_HANDLE* Children);
  UINT32 Version;
  EFI_HANDLE ImageHandle;
  EFI_HANDLE DriverBindingHandle;
};

// Both versions have this shape. The first takes ISO 639-2 language codes ("eng"), the second RFC 4646 ones.
struct EFI_COMPONENT_NAME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
  static constexpr EFI_GUID kFirstVersionGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
  using Self = EFI_COMPONENT_NAME2_PROTOCOL;

  EFI_STATUS (*GetDriverName)(Self*, const CHAR8* Language, const CHAR16** Name);
  EFI_STATUS(*GetControllerName)
  (Self*, EFI_HANDLE Controller, EFI_HANDLE Child, const CHAR8* Language, const CHAR16** Name);
  const CHAR8* SupportedLanguages;
};

// Installed under a GUID of the protocol whose children it makes.
struct EFI_SERVICE_BINDING_PROTOCOL {
  EFI_STATUS (*CreateChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* Child);
  EFI_STATUS (*DestroyChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE Child);
};
