#include "platform/firmware_version.h"

#include "build_settings.h"

const CHAR8* GetFirmwareVersion() {
  // tools/flashimage looks for this text.
  return kFirmwareVersionStamp + sizeof("FirmwareVersion=") - 1;
}
