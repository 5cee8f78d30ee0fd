#include <cstring>

#include "board/boot_manager/boot_manager.h"
#include "board/boot_manager/devices.h"
#include "board/debug_log/debug_log.h"
#include "board/loader/loader.h"
#include "engine/support/system_tables.h"
#include "platform/byte_reader.h"
#include "platform/hardware.h"
#include "platform/uefi/console.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/images.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

struct DXE_SERVICES {
  static constexpr EFI_GUID kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  EFI_TABLE_HEADER Hdr;
  void* AddressSpaceServices[13];
  void* DispatcherServices[3];
  EFI_STATUS (*ProcessFirmwareVolume)(const void* Volume, UINTN Size, EFI_HANDLE* Handle);
};

// From the loader's own file, in the volume that the DXE core unpacked from OVMF's code. A loader without one starts
// no recovery copy: no digest is all zeros.
SHA256_DIGEST BuiltCopyDigest() {
  SHA256_DIGEST Digest{};
  const auto* Image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  const auto* Volume = Image ? HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(Image->DeviceHandle) : nullptr;
  const auto* File = Volume && Image->FilePath ? Image->FilePath->As<MEDIA_FW_VOL_FILEPATH_DEVICE_PATH>() : nullptr;
  for (UINTN Instance = 0; File != nullptr; ++Instance) {
    void* Data = nullptr;
    UINTN Size = 0;
    UINT32 Authentication = 0;
    if (EFI_ERROR(Volume->ReadSection(Volume, &File->FvFileName, EFI_SECTION_FREEFORM_SUBTYPE_GUID, Instance, &Data,
                                      &Size, &Authentication)))
      break;
    const PoolBuffer Section = PoolBuffer::Adopt(Data, Size);
    ByteReader Reader(Section.Span());
    if (Reader.Guid() == kRecoveryCopyDigestTag && Reader.Remaining() == Digest.size()) {
      std::memcpy(Digest.data(), Reader.Rest().data(), Digest.size());
      break;
    }
  }
  return Digest;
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

constexpr const CHAR16* kNothingStarts =
    u"Neither the board volume nor its recovery copy can be started. The system has halted.\r\n";

// Without the board volume there is no boot manager, and the DXE core would jump to one that is not there. This one
// brings up the screen and the keyboard, says why the machine stops, and stops it.
[[noreturn]] void HaltForNoVolume(EFI_BDS_ARCH_PROTOCOL*) {
  ConnectConsoles();
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut) {
    Console->ClearScreen(Console);
    Console->OutputString(Console, kNothingStarts);
  }
  HaltProcessor();
}

EFI_BDS_ARCH_PROTOCOL gHaltingBootManager{HaltForNoVolume};

// A driver that returns an error is unloaded, and the boot manager with it, so this one succeeds.
EFI_STATUS InstallHaltingBootManager() {
  Log(u"board: neither the board volume nor its recovery copy can be started");
  EFI_HANDLE Handle = nullptr;
  return InstallProtocol(Handle, &gHaltingBootManager);
}

}  // namespace

EFI_STATUS LoadBoardVolume() {
  auto* Dxe = static_cast<DXE_SERVICES*>(FindConfigurationTable(DXE_SERVICES::kGuid));
  if (!Dxe)
    return EFI_NOT_FOUND;
  ImageWalker Walker;
  const ByteSpan Flash(reinterpret_cast<const UINT8*>(kBoardVolumeAddress), kFlashSize);
  const std::optional<CHOSEN_VOLUME> Chosen = ChooseVolume(Walker, Flash, BuiltCopyDigest());
  if (!Chosen)
    return InstallHaltingBootManager();
  if (Chosen->IsRecoveryCopy) {
    EFI_HANDLE Marker = nullptr;
    InstallProtocol<void>(Marker, nullptr, kRecoveryCopyRunning);
  }
  return StartVolume(*Dxe, Chosen->Volume);
}

}  // namespace board
