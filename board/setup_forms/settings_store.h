// The variables that hold the board's settings, and the way configuration strings reach them.
#pragma once

#include "platform/bytes.h"
#include "platform/uefi/device_path.h"

namespace board {

struct SETTINGS_STORE {
  const CHAR16* Name;
  EFI_GUID Guid;
  UINT32 Attributes;
  ByteSpan Defaults;
  bool Routed;  // the browser goes through this driver for it, not to the variable services
};

// Gives its defaults to every variable that is missing or whose layout has changed, and publishes "StdDefaults".
EFI_STATUS CreateSettingsStores();

// Members of the configuration-access protocol.
EFI_STATUS ExtractSettings(const CHAR16* Request, const CHAR16** Progress, CHAR16** Results);
EFI_STATUS RouteSettings(const CHAR16* Configuration, const CHAR16** Progress);

// The values as edited so far. The browser answers only during a callback.
EFI_STATUS GetEditedSettings(const CHAR16* Name, const EFI_GUID& Guid, MutableByteSpan Settings);
EFI_STATUS SetEditedSettings(const CHAR16* Name, const EFI_GUID& Guid, ByteSpan Settings);

#pragma pack(push, 1)
struct FORMS_DEVICE_PATH {
  VENDOR_DEVICE_PATH Vendor;
  EFI_DEVICE_PATH_PROTOCOL End;
};
#pragma pack(pop)

// Configuration routing finds the driver by this path.
inline constexpr FORMS_DEVICE_PATH kFormsDevicePath = {{.Guid = "E6A41C07-5B93-4D28-A07F-3C85D9B21E64"_guid},
                                                       kEndOfDevicePath};

}  // namespace board
