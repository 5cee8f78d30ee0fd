// The variable store, from the side.
#pragma once

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/uefi/variables.h"
#include "tests/host/rig/paths.h"

namespace rig {

struct VARIABLE {
  std::u16string Name;
  EFI_GUID Vendor;
  UINT32 Attributes;
  Bytes Data;

  bool operator==(const VARIABLE&) const = default;
};

// In order of creation.
std::vector<VARIABLE>& Variables();
VARIABLE* FindVariable(const std::u16string& Name, const EFI_GUID& Vendor = EFI_GLOBAL_VARIABLE);

void PutVariable(const std::u16string& Name, const EFI_GUID& Vendor, ByteSpan Data,
                 UINT32 Attributes = kStoredRuntimeVariable);

// Empty when there is no such variable.
Bytes VariableData(const std::u16string& Name, const EFI_GUID& Vendor = EFI_GLOBAL_VARIABLE);

// Nothing when the variable is absent or has another size.
template <typename T>
std::optional<T> VariableAs(const std::u16string& Name, const EFI_GUID& Vendor = EFI_GLOBAL_VARIABLE) {
  const Bytes Data = VariableData(Name, Vendor);
  T Value;
  if (Data.size() != sizeof(Value))
    return std::nullopt;
  std::memcpy(&Value, Data.data(), sizeof(Value));
  return Value;
}

// Sees every SetVariable first. An error that it returns fails the call.
void FilterVariableWrites(std::function<EFI_STATUS(const VARIABLE&)> Filter);

}  // namespace rig
