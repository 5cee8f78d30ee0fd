// A body whose length is not known before it ends, kept within a limit.
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/memory.h"
#include "platform/uefi/status.h"

class BodyBuffer {
 public:
  explicit BodyBuffer(UINTN Largest) : mLargest(Largest) {}

  UINTN size() const { return mSize; }

  // Room for exactly the length that a server has announced, which is then not copied again as it grows.
  bool Reserve(UINTN Size) {
    if (Size > mLargest || mSize != 0)
      return false;
    mBytes = PoolBuffer::ForOverwrite(Size);
    return Size == 0 || mBytes;
  }

  // EFI_BAD_BUFFER_SIZE when the body would pass the limit.
  EFI_STATUS Append(ByteSpan Bytes) {
    if (Bytes.empty())
      return EFI_SUCCESS;
    const MutableByteSpan Room = Spare(Bytes.size());
    if (Room.size() < Bytes.size())
      return Room.empty() && mSize + Bytes.size() <= mLargest ? EFI_OUT_OF_RESOURCES : EFI_BAD_BUFFER_SIZE;
    std::memcpy(Room.data(), Bytes.data(), Bytes.size());
    mSize += Bytes.size();
    return EFI_SUCCESS;
  }

  // Room behind the body for at least Wanted bytes where the limit allows; empty when there is none at all.
  MutableByteSpan Spare(UINTN Wanted) {
    const UINTN Allowed = mLargest - mSize;
    if (mBytes.size() - mSize < std::min(Wanted, Allowed)) {
      const UINTN Grown = std::min(std::max({mBytes.size() * 2, mSize + Wanted, kFirstSize}), mLargest);
      if (!mBytes.Resize(Grown))
        return {};
    }
    return mBytes.Span().subspan(mSize, std::min(mBytes.size() - mSize, Allowed));
  }
  void Commit(UINTN Written) { mSize += Written; }

  PoolBuffer Take() {
    mBytes.Truncate(std::exchange(mSize, 0));
    return std::move(mBytes);
  }

 private:
  static constexpr UINTN kFirstSize = 64 << 10;

  const UINTN mLargest;
  PoolBuffer mBytes;
  UINTN mSize = 0;
};
