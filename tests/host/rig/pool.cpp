/*
 * Implements the pool and page services on the host's heap and keeps count of what they hand out.
 * Pool blocks, page blocks and the rig's own copies all come from Allocate and go back through
 * FreePool, so the size limit, the fill byte and the two counters cover them alike.
 */
#include "tests/host/rig/pool.h"

#include <malloc.h>

#include <algorithm>
#include <utility>

#include "tests/host/rig/internal.h"

namespace rig {
namespace {

// Fresh memory is filled with this, so that code which counts on zeros shows itself.
constexpr int kUninitialisedByte = 0xAF;

constexpr UINTN kLargestSize = 256 << 20;

UINTN gInUse;
UINTN gPeak;
UINTN gLargestSize = kLargestSize;

void* Allocate(UINTN Size, UINTN Alignment) {
  void* Memory = Size <= gLargestSize ? memalign(Alignment, Size) : nullptr;
  if (!Memory)
    return nullptr;
  // The usable size can exceed the request. FreePool is told no size and asks the heap the same
  // question, so both sides of the count agree.
  gInUse += malloc_usable_size(Memory);
  gPeak = std::max(gPeak, gInUse);
  return std::memset(Memory, kUninitialisedByte, Size);
}

EFI_STATUS FreePool(void* Memory) {
  if (!Memory)
    return EFI_INVALID_PARAMETER;
  gInUse -= malloc_usable_size(Memory);
  free(Memory);
  return EFI_SUCCESS;
}

// One block of 8 GiB.
EFI_STATUS GetMemoryMap(UINTN* Size, EFI_MEMORY_DESCRIPTOR* Map, UINTN*, UINTN* EntrySize, UINT32*) {
  *EntrySize = sizeof(*Map);
  if (std::exchange(*Size, sizeof(*Map)) < sizeof(*Map))
    return EFI_BUFFER_TOO_SMALL;
  *Map = {.Type = EfiConventionalMemory, .NumberOfPages = (UINT64{8} << 30) / EFI_PAGE_SIZE};
  return EFI_SUCCESS;
}

}  // namespace

void ProvidePool(EFI_BOOT_SERVICES& Services) {
  Services.GetMemoryMap = GetMemoryMap;
  Services.AllocatePool = [](EFI_MEMORY_TYPE, UINTN Size, void** Buffer) {
    *Buffer = Allocate(Size, alignof(UINT64));
    return *Buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  };
  Services.FreePool = FreePool;
  Services.GetMemoryMap = [](UINTN* Size, EFI_MEMORY_DESCRIPTOR* Map, UINTN*, UINTN* EntrySize, UINT32*) {
    constexpr UINT64 kPagesOf512MiB = 0x20000;
    *EntrySize = sizeof(*Map);
    if (std::exchange(*Size, sizeof(*Map)) < sizeof(*Map))
      return EFI_BUFFER_TOO_SMALL;
    *Map = {.Type = EfiConventionalMemory, .NumberOfPages = kPagesOf512MiB};
    return EFI_SUCCESS;
  };
  // The size limit holds here too: at 256 MiB, 65536 pages of 4 KiB are granted and one more is
  // refused.
  Services.AllocatePages = [](EFI_ALLOCATE_TYPE, EFI_MEMORY_TYPE, UINTN Pages, EFI_PHYSICAL_ADDRESS* Memory) {
    *Memory = reinterpret_cast<UINTN>(Allocate(Pages * EFI_PAGE_SIZE, EFI_PAGE_SIZE));
    return *Memory ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  };
  // The page count is not needed, as a block is always given back whole.
  Services.FreePages = [](EFI_PHYSICAL_ADDRESS Memory, UINTN) { return FreePool(reinterpret_cast<void*>(Memory)); };
}

// Returns null when the allocation is refused. The copy goes back through FreePool.
void* PoolCopy(ByteSpan Bytes) {
  auto* Copy = static_cast<UINT8*>(Allocate(Bytes.size(), alignof(UINT64)));
  if (Copy)
    std::copy(Bytes.begin(), Bytes.end(), Copy);
  return Copy;
}

CHAR16* PoolCopy(const std::u16string& Text) {
  return static_cast<CHAR16*>(PoolCopy(BytesWithTerminator(Text)));
}

UINTN PoolBytesInUse() {
  return gInUse;
}

UINTN PeakPoolBytes() {
  return gPeak;
}

void LimitPoolAllocations(UINTN LargestSize) {
  gLargestSize = LargestSize;
}

void RestartPool() {
  // Blocks that are still held count towards the new peak, so it starts from them and not from
  // zero.
  gPeak = gInUse;
  gLargestSize = kLargestSize;
}

}  // namespace rig
