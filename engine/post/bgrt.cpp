#include "engine/post/bgrt.h"

#include <algorithm>
#include <numeric>

#include "engine/image/bmp.h"
#include "engine/support/pool.h"
#include "platform/uefi/acpi_table.h"

BGRT_TABLE* gBgrtTable;
UINTN gBgrtTableKey;

namespace {

constexpr UINT8 kImageDisplayed = 0x01;
// The pages that the published image takes, which go back with the table.
UINTN gBgrtImageSize;
constexpr UINTN kSmallestLogoBuffer = 4 * 1024 * 1024;

void UpdateChecksum(BGRT_TABLE& Table) {
  const ByteSpan Bytes = BytesOf(Table);
  Table.Checksum = static_cast<UINT8>(Table.Checksum - std::accumulate(Bytes.begin(), Bytes.end(), 0));
}

// The ACPI table protocol, once it has withdrawn the published copy of gBgrtTable; else null.
EFI_ACPI_TABLE_PROTOCOL* WithdrawTable() {
  auto* Acpi = gBgrtTable != nullptr ? LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>() : nullptr;
  return Acpi != nullptr && !EFI_ERROR(Acpi->UninstallAcpiTable(Acpi, gBgrtTableKey)) ? Acpi : nullptr;
}

}  // namespace

PageBuffer CaptureLogoAsBmp(const SCREEN_RECT& Rect) {
  const BLT_IMAGE Logo = ReadScreenRect(Rect);
  if (!Logo.Buffer)
    return {};
  // The pages come as the firmware leaves them, and WriteBmp24 fills them all.
  PageBuffer Bmp(std::max(Bmp24FileSize({Logo.Width, Logo.Height}), kSmallestLogoBuffer));
  if (!Bmp)
    return {};
  WriteBmp24(Logo, {Bmp.data(), Bmp.size()});
  return Bmp;
}

BGRT_TABLE BuildBgrtTable(const void* Bmp, UINTN X, UINTN Y, bool Displayed) {
  BGRT_TABLE Table = {
      .Signature = {'B', 'G', 'R', 'T'},
      .Length = sizeof(BGRT_TABLE),
      .Revision = 1,
      .Checksum = 0,
      .OemId = {'M', 'O', 'L', 'V', 'E', 'K'},
      .OemTableId = {'O', ' ', 'X', ' ', 'A', ' '},
      .OemRevision = 0x01072009,
      .CreatorId = {'O', 'X', 'A', ' '},
      .CreatorRevision = 0x00010013,
      .Version = 1,
      .Status = Displayed ? kImageDisplayed : UINT8{0},
      .ImageType = 0,
      .ImageAddress = reinterpret_cast<UINTN>(Bmp),
      .ImageOffsetX = static_cast<UINT32>(X),
      .ImageOffsetY = static_cast<UINT32>(Y),
  };
  UpdateChecksum(Table);
  return Table;
}

EFI_STATUS InstallBgrtTable(PageBuffer Bmp, UINTN X, UINTN Y, bool Displayed) {
  auto* Acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (Acpi == nullptr)
    return EFI_NOT_FOUND;
  auto Table = PoolPtr<BGRT_TABLE>::Allocate();
  if (!Table)
    return EFI_OUT_OF_RESOURCES;
  *Table = BuildBgrtTable(Bmp.data(), X, Y, Displayed);
  UINTN Key = 0;
  if (const EFI_STATUS Status = Acpi->InstallAcpiTable(Acpi, Table.get(), sizeof(BGRT_TABLE), &Key); EFI_ERROR(Status))
    return Status;

  RemoveBgrtTable();
  gBgrtImageSize = Bmp.size();
  Table->ImageAddress = reinterpret_cast<UINTN>(Bmp.release());
  gBgrtTable = Table.release();
  gBgrtTableKey = Key;
  return EFI_SUCCESS;
}

void ClearBgrtDisplayedFlag() {
  if (gBgrtTable == nullptr || (gBgrtTable->Status & kImageDisplayed) == 0)
    return;
  gBgrtTable->Status &= ~kImageDisplayed;
  UpdateChecksum(*gBgrtTable);
  if (EFI_ACPI_TABLE_PROTOCOL* Acpi = WithdrawTable())
    Acpi->InstallAcpiTable(Acpi, gBgrtTable, sizeof(BGRT_TABLE), &gBgrtTableKey);
}

void RemoveBgrtTable() {
  if (WithdrawTable() == nullptr)
    return;
  PageBuffer::Free(reinterpret_cast<void*>(gBgrtTable->ImageAddress), gBgrtImageSize);
  FreePoolAndClear(&gBgrtTable);
}
