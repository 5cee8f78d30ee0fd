#include "engine/support/pool.h"

#include <algorithm>

#include "engine/support/strings.h"

void* AllocateBootPool(UINTN Size) {
  void* Buffer = nullptr;
  return EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, Size, &Buffer)) ? nullptr : Buffer;
}

void* AllocateZeroBootPool(UINTN Size) {
  return PoolBuffer(Size).release();
}

void* ResizePoolBuffer(void* Old, UINTN OldSize, UINTN NewSize) {
  void* Resized = AllocateZeroBootPool(NewSize);
  if (Resized != nullptr && Old != nullptr) {
    std::memcpy(Resized, Old, std::min(OldSize, NewSize));
    FreeBootPool(Old);
  }
  return Resized;
}

EFI_STATUS FreeBootPool(const void* Buffer) {
  return Buffer != nullptr ? gBS->FreePool(const_cast<void*>(Buffer)) : EFI_SUCCESS;
}

void ZeroAndFreeString(CHAR16** Holder) {
  if (*Holder != nullptr)
    WipeBytes(*Holder, StringLength(*Holder) * sizeof(CHAR16));
  FreePoolAndClear(Holder);
}

INTN CompareBuffers(const void* First, const void* Second, UINTN Size) {
  const auto* Left = static_cast<const INT8*>(First);
  const auto [Mine, Theirs] = std::mismatch(Left, Left + Size, static_cast<const INT8*>(Second));
  return Mine == Left + Size ? 0 : *Mine - *Theirs;
}
