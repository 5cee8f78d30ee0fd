// The engine's side of the board helper protocol.
#pragma once

#include "platform/bytes.h"

// The cache's own buffer of a variable, through which its edited value can be changed. Empty when it has none.
MutableByteSpan FindCachedVariable(const CHAR16* Name, const EFI_GUID& Guid);

// The same as a record; null when the variable is missing or too short for one.
template <typename T>
T* FindCachedVariable(const CHAR16* Name, const EFI_GUID& Guid) {
  const MutableByteSpan Bytes = FindCachedVariable(Name, Guid);
  return Bytes.size() >= sizeof(T) ? reinterpret_cast<T*>(Bytes.data()) : nullptr;
}
