// Reading and writing UEFI variables.
#pragma once

#include <optional>

#include "platform/memory.h"
#include "platform/uefi/services.h"
#include "platform/uefi/variables.h"

// The whole value, empty on any failure. A zero byte follows it in memory, so ASCII text is always terminated.
// Attributes is written only when the variable exists.
PoolBuffer ReadVariableAlloc(const CHAR16* Name, const EFI_GUID& Guid, UINT32* Attributes = nullptr);
// The same with the reason for a failure, which leaves Value as it was.
EFI_STATUS ReadVariableRealloc(const CHAR16* Name, const EFI_GUID& Guid, UINT32* Attributes, PoolBuffer& Value);

// A value of fixed size. A shorter variable is padded with zeros; a longer one is not read.
template <typename T>
std::optional<T> ReadVariable(const CHAR16* Name, const EFI_GUID& Guid, UINT32* Attributes = nullptr) {
  T Value{};
  UINTN Size = sizeof(Value);
  if (EFI_ERROR(gRT->GetVariable(Name, &Guid, Attributes, &Size, &Value)))
    return std::nullopt;
  return Value;
}

template <typename T>
requires std::is_trivially_copyable_v<T> EFI_STATUS WriteVariable(const CHAR16* Name, const EFI_GUID& Guid,
                                                                  UINT32 Attributes, const T& Value) {
  return gRT->SetVariable(Name, &Guid, Attributes, sizeof(Value), &Value);
}

EFI_STATUS DeleteVariable(const CHAR16* Name, const EFI_GUID& Guid);
