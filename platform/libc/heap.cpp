// The C and C++ allocators over the firmware's pool. Everything that they hand out is zero-filled.
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "platform/uefi/services.h"

namespace {

// The compiler counts on 16 bytes; the pool promises 8.
constexpr UINTN kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// Large blocks are whole pages: in a virtual machine the pool took 8 to 10 ms for 3 MiB, and pages 0.1 ms.
constexpr UINTN kPagesFrom = 32 << 10;

// Stands right in front of each block.
struct BLOCK_HEADER {
  void* PoolMemory;  // or the first page
  UINTN Size;
  BLOCK_HEADER* NextSpare;
  UINTN Pages;  // 0 for a block from the pool
};

constexpr UINTN kOverhead = sizeof(BLOCK_HEADER) + kAlignment;

BLOCK_HEADER& HeaderOf(void* Block) {
  return static_cast<BLOCK_HEADER*>(Block)[-1];
}

void GiveBack(const BLOCK_HEADER& Header) {
  if (Header.Pages != 0)
    gBS->FreePages(reinterpret_cast<EFI_PHYSICAL_ADDRESS>(Header.PoolMemory), Header.Pages);
  else
    gBS->FreePool(Header.PoolMemory);
}

// Null when the firmware has no room.
void* TakeFromFirmware(UINTN Bytes, UINTN& Pages) {
  Pages = 0;
  void* Memory;
  if (Bytes < kPagesFrom)
    return EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, Bytes, &Memory)) ? nullptr : Memory;
  EFI_PHYSICAL_ADDRESS First;
  if (EFI_ERROR(gBS->AllocatePages(AllocateAnyPages, EfiBootServicesData, (Bytes + EFI_PAGE_SIZE - 1) / EFI_PAGE_SIZE,
                                   &First)))
    return nullptr;
  Pages = (Bytes + EFI_PAGE_SIZE - 1) / EFI_PAGE_SIZE;
  return reinterpret_cast<void*>(First);
}

// Freed blocks, kept for the next request of the same size. A page of the setup frees and asks for the same sizes as
// the page before it, and the firmware's pool is slow: for a large block it edits the memory map and the page tables.
// An event's notification may interrupt either call. It then finds the lists busy, and turns to the pool.
class SpareBlocks {
 public:
  void* Take(UINTN Size) {
    if (__atomic_test_and_set(&mBusy, __ATOMIC_ACQUIRE))
      return nullptr;
    BLOCK_HEADER** Link = &ListFor(Size);
    while (*Link && (*Link)->Size != Size)
      Link = &(*Link)->NextSpare;
    BLOCK_HEADER* Header = *Link;
    if (Header) {
      *Link = Header->NextSpare;
      mBytes -= Size + kOverhead;
    }
    __atomic_clear(&mBusy, __ATOMIC_RELEASE);
    return Header ? Header + 1 : nullptr;
  }

  bool Keep(BLOCK_HEADER& Header) {
    if (Header.Size > kLargestBlock || __atomic_test_and_set(&mBusy, __ATOMIC_ACQUIRE))
      return false;
    if (mBytes + Header.Size + kOverhead > kMostBytes)
      ReturnAllToPool();
    Header.NextSpare = std::exchange(ListFor(Header.Size), &Header);
    mBytes += Header.Size + kOverhead;
    __atomic_clear(&mBusy, __ATOMIC_RELEASE);
    return true;
  }

 private:
  static constexpr UINTN kLargestBlock = 2 << 20;
  static constexpr UINTN kMostBytes = 8 << 20;
  static constexpr UINTN kListCount = 509;  // a prime, since sizes are mostly multiples of eight

  BLOCK_HEADER*& ListFor(UINTN Size) { return mLists[Size % kListCount]; }

  void ReturnAllToPool() {
    for (BLOCK_HEADER*& First : mLists) {
      while (First)
        GiveBack(*std::exchange(First, First->NextSpare));
    }
    mBytes = 0;
  }

  BLOCK_HEADER* mLists[kListCount] = {};
  UINTN mBytes = 0;
  bool mBusy = false;
};

constinit SpareBlocks gSpareBlocks;

// Blocks below the page threshold are cut from large pieces of the pool, and a freed one waits for the next request of
// its size class. The setup asks for thousands of them as it opens, and in a virtual machine each call of the pool
// takes tens of microseconds. Their header holds no pool address; the pieces stay until the driver ends.
class SmallBlocks {
 public:
  void* Take(UINTN Size) {
    if (Size > kLargestBlock || __atomic_test_and_set(&mBusy, __ATOMIC_ACQUIRE))
      return nullptr;
    const UINTN Class = ClassOf(Size);
    BLOCK_HEADER*& Free = mFree[Class];
    BLOCK_HEADER* Header = Free ? std::exchange(Free, Free->NextSpare) : Cut(kHeaderSlot + BodyOf(Class));
    if (Header)
      *Header = {nullptr, Size, nullptr, 0};
    __atomic_clear(&mBusy, __ATOMIC_RELEASE);
    return Header ? Header + 1 : nullptr;
  }

  // A block freed while an interrupted call holds the lists stays unused.
  void Keep(BLOCK_HEADER& Header) {
    if (__atomic_test_and_set(&mBusy, __ATOMIC_ACQUIRE))
      return;
    Header.NextSpare = std::exchange(mFree[ClassOf(Header.Size)], &Header);
    __atomic_clear(&mBusy, __ATOMIC_RELEASE);
  }

 private:
  // Up to kFineLimit the classes are one alignment apart. Above it each doubling has four, so that a block fills at
  // least four fifths of its slot.
  static constexpr UINTN kFineLimit = 1024;
  static constexpr UINTN kFineClasses = kFineLimit / kAlignment;
  static constexpr UINTN kClassesPerDoubling = 4;
  static constexpr UINTN kCoarseDoublings = 5;  // up to 32 KiB
  static constexpr UINTN kCoarseClasses = kCoarseDoublings * kClassesPerDoubling;
  static constexpr UINTN kLargestBlock = (kFineLimit << kCoarseDoublings) - kOverhead;
  static_assert(kLargestBlock + kOverhead <= kPagesFrom, "larger blocks are whole pages");
  static constexpr UINTN kPieceSize = 256 << 10;
  // The header's slot, so that every block starts on the alignment.
  static constexpr UINTN kHeaderSlot = (sizeof(BLOCK_HEADER) + kAlignment - 1) & ~(kAlignment - 1);

  static constexpr UINTN BodyOf(UINTN Class) {
    if (Class < kFineClasses)
      return (Class + 1) * kAlignment;
    const UINTN Step = Class - kFineClasses + 1;
    const UINTN Doubled = kFineLimit << Step / kClassesPerDoubling;
    return Doubled / kClassesPerDoubling * (kClassesPerDoubling + Step % kClassesPerDoubling);
  }

  static UINTN ClassOf(UINTN Size) {
    if (Size <= kFineLimit)
      return Size == 0 ? 0 : (Size - 1) / kAlignment;
    UINTN Class = kFineClasses;
    while (BodyOf(Class) < Size)
      ++Class;
    return Class;
  }

  BLOCK_HEADER* Cut(UINTN Slot) {
    if (mLeft < Slot) {
      void* Piece;
      if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, kPieceSize + kAlignment, &Piece)))
        return nullptr;
      mNext = (reinterpret_cast<UINTN>(Piece) + kAlignment - 1) & ~(kAlignment - 1);
      mLeft = kPieceSize;
    }
    const UINTN Block = mNext + kHeaderSlot;
    mNext += Slot;
    mLeft -= Slot;
    return &HeaderOf(reinterpret_cast<void*>(Block));
  }

  BLOCK_HEADER* mFree[kFineClasses + kCoarseClasses] = {};
  UINTN mNext = 0;
  UINTN mLeft = 0;
  bool mBusy = false;
};

constinit SmallBlocks gSmallBlocks;

}  // namespace

void* malloc(size_t Size) {
  if (void* Small = gSmallBlocks.Take(Size))
    return memset(Small, 0, Size);
  if (void* Spare = gSpareBlocks.Take(Size))
    return memset(Spare, 0, Size);
  UINTN Bytes;
  UINTN Pages;
  void* Memory = __builtin_add_overflow(Size, kOverhead, &Bytes) ? nullptr : TakeFromFirmware(Bytes, Pages);
  if (!Memory)
    return nullptr;
  const UINTN Address = reinterpret_cast<UINTN>(Memory) + sizeof(BLOCK_HEADER);
  void* Block = reinterpret_cast<void*>((Address + kAlignment - 1) & ~(kAlignment - 1));
  HeaderOf(Block) = {Memory, Size, nullptr, Pages};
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
  if (!Block)
    return;
  BLOCK_HEADER& Header = HeaderOf(Block);
  if (!Header.PoolMemory)
    gSmallBlocks.Keep(Header);
  else if (!gSpareBlocks.Keep(Header))
    GiveBack(Header);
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
