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
