// The platform's case-insensitive text matching.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/status.h"

// Prefers the second version of the protocol. The members that the two have in common are the same.
EFI_STATUS LocateUnicodeCollation(EFI_UNICODE_COLLATION_PROTOCOL** Collation);
