#include "engine/support/variables.h"

PoolBuffer ReadVariableAlloc(const CHAR16* Name, const EFI_GUID& Guid, UINT32* Attributes) {
  PoolBuffer Value;
  ReadVariableRealloc(Name, Guid, Attributes, Value);
  return Value;
}

EFI_STATUS ReadVariableRealloc(const CHAR16* Name, const EFI_GUID& Guid, UINT32* Attributes, PoolBuffer& Value) {
  UINTN Size = 0;
  if (const EFI_STATUS Status = gRT->GetVariable(Name, &Guid, nullptr, &Size, nullptr); Status != EFI_BUFFER_TOO_SMALL)
    return EFI_ERROR(Status) ? Status : EFI_NOT_FOUND;

  PoolBuffer Terminated(Size + 1);
  if (!Terminated)
    return EFI_OUT_OF_RESOURCES;
  if (const EFI_STATUS Status = gRT->GetVariable(Name, &Guid, Attributes, &Size, Terminated.data()); EFI_ERROR(Status))
    return Status;
  Terminated.Truncate(Size);
  Value = std::move(Terminated);
  return EFI_SUCCESS;
}

EFI_STATUS DeleteVariable(const CHAR16* Name, const EFI_GUID& Guid) {
  return gRT->SetVariable(Name, &Guid, 0, 0, nullptr);
}
