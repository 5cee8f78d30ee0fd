// Questions about the handle database.
#pragma once

#include <vector>

#include "platform/uefi/services.h"

std::vector<EFI_GUID> ProtocolsOnHandle(EFI_HANDLE Handle);
// Who has the protocol open on the handle.
std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> ProtocolOpeners(EFI_HANDLE Handle, const EFI_GUID& Protocol);

// The name that its managing driver gives a controller, or the controller's child. It belongs to the driver. Null when
// no driver names it.
const CHAR16* GetControllerName(EFI_HANDLE Controller, EFI_HANDLE Child = nullptr, bool* IsChild = nullptr);
