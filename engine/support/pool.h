// Raw boot-services pool memory, for buffers that cross a protocol boundary. Elsewhere prefer the owning types of
// platform/memory.h.
#pragma once

#include "platform/memory.h"

// Both return null when the pool is exhausted.
void* AllocateBootPool(UINTN Size);
void* AllocateZeroBootPool(UINTN Size);

// Moves a buffer (which may be null) into a new zero-filled one. On failure the old buffer is kept and null returned.
void* ResizePoolBuffer(void* Old, UINTN OldSize, UINTN NewSize);

EFI_STATUS FreeBootPool(const void* Buffer);

template <typename T>
EFI_STATUS FreePoolAndClear(T** Holder) {
  if (Holder == nullptr)
    return EFI_SUCCESS;
  const EFI_STATUS Status = FreeBootPool(*Holder);
  *Holder = nullptr;
  return Status;
}

// For passwords: wipes the characters before freeing them.
void ZeroAndFreeString(CHAR16** Holder);

// 0 when equal, else the difference of the first differing bytes, taken as signed.
INTN CompareBuffers(const void* First, const void* Second, UINTN Size);
