#include "engine/support/status_codes.h"

#include "platform/uefi/services.h"

EFI_STATUS_CODE_PROTOCOL* LocateStatusCodeProtocol() {
  static EFI_STATUS_CODE_PROTOCOL* Protocol;
  if (Protocol == nullptr)
    Protocol = LocateProtocol<EFI_STATUS_CODE_PROTOCOL>();
  return Protocol;
}

EFI_STATUS ReportStatusCodeValue(UINT32 Type, UINT32 Value) {
  const EFI_STATUS_CODE_PROTOCOL* Protocol = LocateStatusCodeProtocol();
  return Protocol != nullptr ? Protocol->ReportStatusCode(Type, Value, 0, nullptr, nullptr) : EFI_NOT_FOUND;
}
