// Checking a Secure Boot key database.
#pragma once

#include "platform/bytes.h"
#include "platform/uefi/status.h"

// EFI_SECURITY_VIOLATION unless it begins with well-formed lists of known kinds. Count receives their signatures.
EFI_STATUS ValidateSignatureList(ByteSpan Database, UINTN* Count = nullptr);
