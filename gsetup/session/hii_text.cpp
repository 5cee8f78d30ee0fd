#include "gsetup/session/hii_text.h"

#include "engine/support/hii_strings.h"

EFI_STATUS FetchHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, PoolBuffer& Buffer) {
  UINTN Size = Buffer.size();
  const EFI_STATUS Status = GetHiiStringWithFallback(Handle, Id, &Size, Buffer.As<CHAR16>());
  if (Status != EFI_BUFFER_TOO_SMALL)
    return Status;
  Buffer = PoolBuffer(Size);
  return Buffer ? GetHiiStringWithFallback(Handle, Id, &Size, Buffer.As<CHAR16>()) : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS SetHiiTextAllLanguages(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Text) {
  return Id != 0 && SetHiiStringInPackageLanguages(Handle, Id, Text) != kInvalidStringId ? EFI_SUCCESS : EFI_NOT_FOUND;
}
