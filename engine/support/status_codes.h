// Progress and error reports to the platform's status-code protocol.
#pragma once

#include "platform/uefi/status.h"
#include "platform/uefi/status_code.h"

inline constexpr UINT32 kMajorErrorCodeType = EFI_ERROR_MAJOR | EFI_ERROR_CODE;

inline constexpr UINT32 kProgressReadyToBoot = 0x03051001;
inline constexpr UINT32 kProgressPasswordPrompt = 0x03051006;
inline constexpr UINT32 kErrorInvalidPassword = 0x03051001;
inline constexpr UINT32 kErrorBootOptionLoad = 0x03051002;
inline constexpr UINT32 kErrorBootOptionFailed = 0x03051003;
inline constexpr UINT32 kErrorInvalidDrivePassword = 0x03051004;

// Null until the platform has installed the protocol.
EFI_STATUS_CODE_PROTOCOL* LocateStatusCodeProtocol();
EFI_STATUS ReportStatusCodeValue(UINT32 Type, UINT32 Value);
