#include "engine/support/unicode_collation.h"

#include "platform/uefi/services.h"

EFI_STATUS LocateUnicodeCollation(EFI_UNICODE_COLLATION_PROTOCOL** Collation) {
  using Protocol = EFI_UNICODE_COLLATION_PROTOCOL;
  *Collation = LocateProtocol<Protocol>();
  if (*Collation == nullptr)
    *Collation = LocateProtocol<Protocol>(Protocol::kFirstVersionGuid);
  return *Collation != nullptr ? EFI_SUCCESS : EFI_NOT_FOUND;
}
