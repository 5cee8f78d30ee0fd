#include "board/loader/loader.h"

#include <cstring>

#include "board/debug_log/debug_log.h"
#include "engine/support/system_tables.h"
#include "platform/byte_reader.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/services.h"
#include "update/image/image_walker.h"

namespace board {
namespace {

struct DXE_SERVICES {
  static constexpr EFI_GUID kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  EFI_TABLE_HEADER Hdr;
  void* AddressSpaceServices[13];
  void* DispatcherServices[3];
  EFI_STATUS (*ProcessFirmwareVolume)(const void* Volume, UINTN Size, EFI_HANDLE* Handle);
};

constexpr UINT32 kVolumeSignature = 0x4856465F;  // "_FVH"
constexpr UINTN kLengthOffset = 32;
constexpr UINTN kHeaderLengthOffset = 48;
constexpr UINT16 kHeaderLength = 0x48;

ByteSpan FlashBytes(UINTN Address, UINTN Size) {
  return {reinterpret_cast<const UINT8*>(Address), Size};
}

// Its header sums to zero in 16-bit words.
bool HasSoundHeader(ByteSpan Volume) {
  ByteReader Reader(Volume);
  Reader.Seek(kLengthOffset);
  const UINT64 Length = Reader.U64();
  const UINT32 Signature = Reader.U32();
  Reader.Seek(kHeaderLengthOffset);
  const UINT16 HeaderLength = Reader.U16();
  if (!Reader.Ok() || Length != Volume.size() || Signature != kVolumeSignature || HeaderLength != kHeaderLength)
    return false;
  UINT16 Sum = 0;
  for (ByteReader Header(Volume.first(HeaderLength)); !Header.AtEnd();)
    Sum += Header.U16();
  return Sum == 0;
}

// The chip cannot be read while it is being programmed, and an update changes it under the running firmware.
EFI_STATUS StartVolume(DXE_SERVICES& Dxe, ByteSpan Volume) {
  EFI_PHYSICAL_ADDRESS Memory;
  const UINTN Pages = (Volume.size() + EFI_PAGE_SIZE - 1) / EFI_PAGE_SIZE;
  if (EFI_STATUS Status = gBS->AllocatePages(AllocateAnyPages, EfiBootServicesData, Pages, &Memory); EFI_ERROR(Status))
    return Status;
  void* Copy = std::memcpy(reinterpret_cast<void*>(Memory), Volume.data(), Volume.size());
  EFI_HANDLE Handle;
  return Dxe.ProcessFirmwareVolume(Copy, Volume.size(), &Handle);
}

EFI_STATUS StartRecoveryCopy(DXE_SERVICES& Dxe) {
  Log(u"board: the board volume is half-written, so its recovery copy starts");
  ImageWalker Walker;
  const std::optional<ByteSpan> Copy =
      Walker.FindSectionInFile(FlashBytes(kPlatformAddress, kPlatformSize), kRecoveryCopyFile, EFI_SECTION_RAW);
  if (!Copy || !HasSoundHeader(*Copy))
    return EFI_NOT_FOUND;
  EFI_HANDLE Marker = nullptr;
  InstallProtocol<void>(Marker, nullptr, kRecoveryCopyRunning);
  return StartVolume(Dxe, *Copy);
}

}  // namespace

EFI_STATUS LoadBoardVolume() {
  auto* Dxe = static_cast<DXE_SERVICES*>(FindConfigurationTable(DXE_SERVICES::kGuid));
  if (!Dxe)
    return EFI_NOT_FOUND;
  const ByteSpan Volume = FlashBytes(kBoardVolumeAddress, kBoardVolumeSize);
  return HasSoundHeader(Volume) ? StartVolume(*Dxe, Volume) : StartRecoveryCopy(*Dxe);
}

}  // namespace board
