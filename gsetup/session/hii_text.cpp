#include "gsetup/session/hii_text.h"

#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"

EFI_STATUS FetchHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, PoolBuffer& Buffer) {
  UINTN Size = Buffer.size();
  const EFI_STATUS Status = GetHiiStringWithFallback(Handle, Id, &Size, Buffer.As<CHAR16>());
  if (Status != EFI_BUFFER_TOO_SMALL)
    return Status;
  Buffer = PoolBuffer(Size);
  return Buffer ? GetHiiStringWithFallback(Handle, Id, &Size, Buffer.As<CHAR16>()) : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS SetHiiTextAllLanguages(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Text) {
  const std::string Languages = GetSupportedLanguages(Handle);
  EFI_STATUS Status = Languages.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
  ForgetHiiReads();
  for (std::string_view Rest = Languages; !Rest.empty() && !EFI_ERROR(Status);)
    Status = gHiiString->SetString(gHiiString, Handle, Id, std::string(TakeLanguage(Rest)).c_str(), Text, nullptr);
  return Status;
}
