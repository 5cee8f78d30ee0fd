// The C and C++ allocators over the firmware's pool. Everything that they hand out is zero-filled.
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/uefi/services.h"

namespace {

// The compiler counts on 16 bytes; the pool promises 8.
constexpr UINTN kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// Stands right in front of each block.
struct BLOCK_HEADER {
  void* PoolMemory;
  UINTN Size;
};

BLOCK_HEADER& HeaderOf(void* Block) {
  return static_cast<BLOCK_HEADER*>(Block)[-1];
}

}  // namespace

void* malloc(size_t Size) {
  UINTN PoolSize;
  void* PoolMemory;
  if (__builtin_add_overflow(Size, sizeof(BLOCK_HEADER) + kAlignment, &PoolSize) ||
      EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, PoolSize, &PoolMemory)))
    return nullptr;
  const UINTN Address = reinterpret_cast<UINTN>(PoolMemory) + sizeof(BLOCK_HEADER);
  void* Block = reinterpret_cast<void*>((Address + kAlignment - 1) & ~(kAlignment - 1));
  HeaderOf(Block) = {PoolMemory, Size};
  return memset(Block, 0, Size);
}

void* calloc(size_t Count, size_t Size) {
  size_t Total;
  return __builtin_mul_overflow(Count, Size, &Total) ? nullptr : malloc(Total);
}

void* realloc(void* Old, size_t Size) {
  void* Block = malloc(Size);
  if (Block && Old) {
    memcpy(Block, Old, Size < HeaderOf(Old).Size ? Size : HeaderOf(Old).Size);
    free(Old);
  }
  return Block;
}

void free(void* Block) {
  if (Block)
    gBS->FreePool(HeaderOf(Block).PoolMemory);
}

const std::nothrow_t std::nothrow;

void* operator new(size_t Size) {
  void* Block = malloc(Size);
  if (!Block)
    abort();
  return Block;
}

void* operator new[](size_t Size) {
  return operator new(Size);
}

void* operator new(size_t Size, const std::nothrow_t&) noexcept {
  return malloc(Size);
}

void* operator new[](size_t Size, const std::nothrow_t&) noexcept {
  return malloc(Size);
}

void operator delete(void* Block) noexcept {
  free(Block);
}

void operator delete[](void* Block) noexcept {
  free(Block);
}

void operator delete(void* Block, size_t) noexcept {
  free(Block);
}

void operator delete[](void* Block, size_t) noexcept {
  free(Block);
}
