#include "board/sensors/inventory.h"

#include "platform/byte_reader.h"
#include "platform/hardware.h"
#include "platform/memory.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

constexpr UINT32 kFirstBrandLeaf = 0x80000002;
constexpr UINT32 kBrandLeaves = 3;
constexpr UINTN kPagesPerMegabyte = 256;

CPUID_RESULT gBrand[kBrandLeaves + 1];  // the last one ends the text

}  // namespace

const CHAR8* ProcessorName() {
  for (UINT32 Leaf = 0; Leaf < kBrandLeaves; ++Leaf)
    gBrand[Leaf] = Cpuid(kFirstBrandLeaf + Leaf);
  return reinterpret_cast<const CHAR8*>(gBrand);
}

UINT32 InstalledMegabytes() {
  UINTN Size = 0;
  UINTN Key = 0;
  UINTN EntrySize = 0;
  UINT32 Version = 0;
  if (gBS->GetMemoryMap(&Size, nullptr, &Key, &EntrySize, &Version) != EFI_BUFFER_TOO_SMALL)
    return 0;
  Size += 4 * EntrySize;  // allocating the map adds to it
  const PoolBuffer Map(Size);
  if (!Map || EFI_ERROR(gBS->GetMemoryMap(&Size, Map.As<EFI_MEMORY_DESCRIPTOR>(), &Key, &EntrySize, &Version)))
    return 0;
  UINT64 Pages = 0;
  for (ByteReader Reader(Map.data(), Size); Reader.Remaining() >= EntrySize;) {
    const auto Entry = ByteReader(Reader.Bytes(EntrySize)).Read<EFI_MEMORY_DESCRIPTOR>();
    if (Entry.Type != EfiReservedMemoryType && Entry.Type < EfiMemoryMappedIO)
      Pages += Entry.NumberOfPages;
  }
  // Rounding up makes good what the firmware has reserved.
  constexpr UINT64 kGranule = 64;
  return static_cast<UINT32>((Pages / kPagesPerMegabyte + kGranule - 1) / kGranule * kGranule);
}

}  // namespace board
