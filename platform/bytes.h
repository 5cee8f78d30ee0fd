// Views of raw bytes.
#pragma once

#include <span>
#include <type_traits>

#include "platform/uefi/types.h"

using ByteSpan = std::span<const UINT8>;
using MutableByteSpan = std::span<UINT8>;

// The bytes of one record, number or array.
template <typename T>
ByteSpan BytesOf(const T& Value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<const UINT8*>(&Value), sizeof(Value)};
}

template <typename T>
MutableByteSpan MutableBytesOf(T& Value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<UINT8*>(&Value), sizeof(Value)};
}

// The bytes of the elements of a vector, string or span.
template <typename Range>
ByteSpan BytesOfElements(const Range& Elements) {
  return {reinterpret_cast<const UINT8*>(Elements.data()), Elements.size() * sizeof(*Elements.data())};
}

// Zeroes memory in a way that the optimiser cannot drop.
inline void WipeBytes(void* Data, UINTN Size) {
  for (volatile UINT8* Byte = static_cast<UINT8*>(Data); Size > 0; --Size)
    *Byte++ = 0;
}
