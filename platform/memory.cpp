#include "platform/memory.h"

PoolBuffer PoolBuffer::ForOverwrite(UINTN Size) {
  return Adopt(PoolPtr<UINT8>::AllocateForOverwrite(Size).release(), Size);
}

PoolBuffer PoolBuffer::Adopt(void* PoolMemory, UINTN Size) {
  PoolBuffer Buffer;
  Buffer.mBytes.reset(static_cast<UINT8*>(PoolMemory));
  Buffer.mSize = PoolMemory ? Size : 0;
  return Buffer;
}

PoolBuffer PoolBuffer::CopyOf(ByteSpan Bytes) {
  PoolBuffer Copy = ForOverwrite(Bytes.size());
  if (!Copy.empty())
    std::memcpy(Copy.data(), Bytes.data(), Bytes.size());
  return Copy;
}

bool PoolBuffer::Resize(UINTN Size) {
  PoolBuffer Resized(Size);
  if (!Resized)
    return false;
  if (!empty())
    std::memcpy(Resized.data(), data(), Size < mSize ? Size : mSize);
  *this = std::move(Resized);
  return true;
}

namespace {

UINTN PagesFor(UINTN Size) {
  return (Size + EFI_PAGE_SIZE - 1) / EFI_PAGE_SIZE;
}

}  // namespace

PageBuffer::PageBuffer(UINTN Size) {
  EFI_PHYSICAL_ADDRESS First;
  if (Size == 0 || EFI_ERROR(gBS->AllocatePages(AllocateAnyPages, EfiBootServicesData, PagesFor(Size), &First)))
    return;
  mBytes = reinterpret_cast<UINT8*>(First);
  mSize = Size;
}

void PageBuffer::Free(void* Pages, UINTN Size) {
  if (Pages != nullptr)
    gBS->FreePages(reinterpret_cast<EFI_PHYSICAL_ADDRESS>(Pages), PagesFor(Size));
}
