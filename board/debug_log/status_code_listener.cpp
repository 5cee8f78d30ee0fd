#include "board/debug_log/status_code_listener.h"

#include "board/debug_log/debug_log.h"
#include "platform/uefi/services.h"
#include "platform/uefi/status_code.h"

namespace board {
namespace {

struct EFI_RSC_HANDLER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "86212936-0E76-41C8-A03A-2AF2FC1C39E2"_guid;
  using Callback = decltype(EFI_STATUS_CODE_PROTOCOL::ReportStatusCode);

  EFI_STATUS (*Register)(Callback, EFI_TPL);
  EFI_STATUS (*Unregister)(Callback);
};

constexpr UINT32 kClassMask = 0xFFFF0000;
constexpr UINT32 kBootServicesDriverClass = 0x03050000;

// Reports may come at any task priority, so nothing here allocates.
void LogAscii(std::string_view Text) {
  for (const CHAR16 Character : Text)
    WriteLog({&Character, 1});
}

void LogCode(const CHAR16* Kind, UINT32 Value) {
  CHAR16 Line[32];
  FormatUnicodeN(Line, std::size(Line), u"status: %s %08X\n", Kind, Value);
  WriteLog(Line);
}

EFI_STATUS OnStatusCode(UINT32 Type, UINT32 Value, UINT32, const EFI_GUID*, const EFI_STATUS_CODE_DATA* Data) {
  Type &= EFI_STATUS_CODE_TYPE_MASK;
  if (Type == EFI_DEBUG_CODE && Data && Data->Type == EFI_STATUS_CODE_STRING_DATA::kGuid) {
    const auto& String = *reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(Data);
    if (String.StringType == EFI_STATUS_CODE_STRING_DATA::kAscii && String.Text)
      LogAscii(String.Text);
  } else if ((Value & kClassMask) == kBootServicesDriverClass) {
    LogCode(Type == EFI_ERROR_CODE ? u"error" : u"progress", Value);
  }
  return EFI_SUCCESS;
}

// The router lives on under the operating system, and this driver does not.
void OnExitBootServices(EFI_EVENT, void* Router) {
  static_cast<EFI_RSC_HANDLER_PROTOCOL*>(Router)->Unregister(OnStatusCode);
}

}  // namespace

EFI_STATUS StartStatusCodeListener() {
  auto* Router = LocateProtocol<EFI_RSC_HANDLER_PROTOCOL>();
  if (!Router)
    return EFI_NOT_FOUND;
  EFI_EVENT Exit;
  if (EFI_STATUS Status =
          gBS->CreateEvent(EVT_SIGNAL_EXIT_BOOT_SERVICES, TPL_NOTIFY, OnExitBootServices, Router, &Exit);
      EFI_ERROR(Status))
    return Status;
  // At this level the router calls at once, while the text that a report points to is still there.
  const EFI_STATUS Status = Router->Register(OnStatusCode, TPL_HIGH_LEVEL);
  if (EFI_ERROR(Status))
    gBS->CloseEvent(Exit);
  return Status;
}

}  // namespace board
