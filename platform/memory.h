// Owners of pool memory. Unlike containers, these report a failed allocation, so they are the ones to use for sizes
// that come from outside and for memory that crosses a protocol.
#pragma once

#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "platform/bytes.h"
#include "platform/uefi/services.h"

template <typename T>
class PoolPtr {
 public:
  PoolPtr() = default;
  PoolPtr(std::nullptr_t) {}
  explicit PoolPtr(T* Adopted) : mPointer(Adopted) {}
  PoolPtr(PoolPtr&& Other) noexcept : mPointer(Other.release()) {}
  PoolPtr& operator=(PoolPtr&& Other) noexcept {
    reset(Other.release());
    return *this;
  }
  ~PoolPtr() { reset(); }

  // Count zero-filled elements; null when there is no room.
  static PoolPtr Allocate(UINTN Count = 1) {
    PoolPtr Memory = AllocateForOverwrite(Count);
    if (Memory)
      std::memset(Memory.get(), 0, Count * sizeof(T));
    return Memory;
  }

  // Count elements as the pool leaves them, for a caller that writes every one before it reads any. Filling large
  // buffers first would cost a pass over memory as long as the one that fills them.
  static PoolPtr AllocateForOverwrite(UINTN Count = 1) {
    UINTN Size;
    void* Memory;
    if (__builtin_mul_overflow(Count, sizeof(T), &Size) ||
        EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, Size, &Memory)))
      return nullptr;
    return PoolPtr(static_cast<T*>(Memory));
  }

  T* get() const { return mPointer; }
  T* operator->() const { return mPointer; }
  T& operator*() const { return *mPointer; }
  T& operator[](UINTN Index) const { return mPointer[Index]; }
  explicit operator bool() const { return mPointer != nullptr; }
  bool operator==(std::nullptr_t) const { return mPointer == nullptr; }

  [[nodiscard]] T* release() { return std::exchange(mPointer, nullptr); }
  void reset(T* Adopted = nullptr) {
    if (T* Old = std::exchange(mPointer, Adopted))
      gBS->FreePool(Old);
  }

  // The out-parameter of a firmware call that allocates its result.
  T** Receive() {
    reset();
    return &mPointer;
  }

 private:
  T* mPointer = nullptr;
};

using PoolString = PoolPtr<CHAR16>;

// An object in pool memory, for the objects whose creation must be able to fail with an error: new stops the driver
// when the pool is exhausted.
template <typename T>
struct PoolObjectDeleter {
  void operator()(T* Object) const {
    Object->~T();
    gBS->FreePool(Object);
  }
};

template <typename T>
using PoolObject = std::unique_ptr<T, PoolObjectDeleter<T>>;

// Null when there is no room.
template <typename T, typename... Arguments>
PoolObject<T> MakePoolObject(Arguments&&... Values) {
  static_assert(alignof(T) <= alignof(UINT64), "the pool aligns to 8 bytes");
  void* Memory;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, sizeof(T), &Memory)))
    return nullptr;
  return PoolObject<T>(new (Memory) T(std::forward<Arguments>(Values)...));
}

// Bytes with their size. False, and empty, when it holds no memory.
class PoolBuffer {
 public:
  PoolBuffer() = default;
  explicit PoolBuffer(UINTN Size) : mBytes(PoolPtr<UINT8>::Allocate(Size)), mSize(mBytes ? Size : 0) {}
  PoolBuffer(PoolBuffer&& Other) noexcept : mBytes(std::move(Other.mBytes)), mSize(std::exchange(Other.mSize, 0)) {}
  PoolBuffer& operator=(PoolBuffer&& Other) noexcept {
    mBytes = std::move(Other.mBytes);
    mSize = std::exchange(Other.mSize, 0);
    return *this;
  }

  // Size bytes that the caller writes wholly before it reads any; empty when there is no room.
  static PoolBuffer ForOverwrite(UINTN Size);
  static PoolBuffer Adopt(void* PoolMemory, UINTN Size);
  static PoolBuffer CopyOf(ByteSpan Bytes);

  UINT8* data() const { return mBytes.get(); }
  UINTN size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  UINT8* begin() const { return data(); }
  UINT8* end() const { return data() + mSize; }
  UINT8& operator[](UINTN Index) const { return mBytes[Index]; }
  explicit operator bool() const { return static_cast<bool>(mBytes); }
  MutableByteSpan Span() const { return {data(), mSize}; }

  // The start of the buffer as a record; null when it is too short for one.
  template <typename T>
  T* As() const {
    return mSize >= sizeof(T) ? reinterpret_cast<T*>(data()) : nullptr;
  }

  // The whole elements that the buffer holds.
  template <typename T>
  std::span<T> Elements() const {
    return {reinterpret_cast<T*>(data()), mSize / sizeof(T)};
  }

  // Keeps the contents and zero-fills what is added. Changes nothing when there is no room.
  [[nodiscard]] bool Resize(UINTN Size);
  void Truncate(UINTN Size) { mSize = Size < mSize ? Size : mSize; }

  [[nodiscard]] UINT8* release() {
    mSize = 0;
    return mBytes.release();
  }
  void reset() { *this = {}; }

 private:
  PoolPtr<UINT8> mBytes;
  UINTN mSize = 0;
};

// A buffer for passwords and the like, which is wiped before its memory goes back to the pool.
class SecretBuffer : private PoolBuffer {
 public:
  SecretBuffer() = default;
  explicit SecretBuffer(UINTN Size) : PoolBuffer(Size) {}
  explicit SecretBuffer(PoolBuffer&& Adopted) : PoolBuffer(std::move(Adopted)) {}
  SecretBuffer(SecretBuffer&&) = default;
  SecretBuffer& operator=(SecretBuffer&& Other) noexcept {
    if (this != &Other) {
      Wipe();
      PoolBuffer::operator=(std::move(Other));
    }
    return *this;
  }
  ~SecretBuffer() { Wipe(); }

  static SecretBuffer CopyOf(ByteSpan Bytes) { return SecretBuffer(PoolBuffer::CopyOf(Bytes)); }

  using PoolBuffer::As;
  using PoolBuffer::begin;
  using PoolBuffer::data;
  using PoolBuffer::Elements;
  using PoolBuffer::empty;
  using PoolBuffer::end;
  using PoolBuffer::size;
  using PoolBuffer::Span;
  using PoolBuffer::operator[];
  using PoolBuffer::operator bool;

  CHAR16* Text() const { return reinterpret_cast<CHAR16*>(data()); }
  void Wipe() { WipeBytes(data(), size()); }
  void reset() { *this = {}; }
};

// Whole pages of boot-services memory, as the firmware leaves them. For large buffers: in a virtual machine the pool
// took 8 to 10 ms for 3 MiB, and pages 0.1 ms.
class PageBuffer {
 public:
  PageBuffer() = default;
  // Empty when there is no room.
  explicit PageBuffer(UINTN Size);
  PageBuffer(PageBuffer&& Other) noexcept
      : mBytes(std::exchange(Other.mBytes, nullptr)), mSize(std::exchange(Other.mSize, 0)) {}
  PageBuffer& operator=(PageBuffer&& Other) noexcept {
    std::swap(mBytes, Other.mBytes);
    std::swap(mSize, Other.mSize);
    return *this;
  }
  ~PageBuffer() { Free(mBytes, mSize); }

  // Gives back pages that a buffer of Size bytes released.
  static void Free(void* Pages, UINTN Size);

  UINT8* data() const { return mBytes; }
  UINTN size() const { return mSize; }
  explicit operator bool() const { return mBytes != nullptr; }

  [[nodiscard]] UINT8* release() {
    mSize = 0;
    return std::exchange(mBytes, nullptr);
  }

 private:
  UINT8* mBytes = nullptr;
  UINTN mSize = 0;
};
