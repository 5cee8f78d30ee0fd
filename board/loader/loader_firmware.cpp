#include "board/loader/loader.h"

#include <cstring>

#include "engine/support/system_tables.h"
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

}  // namespace

EFI_STATUS LoadBoardVolume() {
  auto* Dxe = static_cast<DXE_SERVICES*>(FindConfigurationTable(DXE_SERVICES::kGuid));
  if (!Dxe)
    return EFI_NOT_FOUND;

  // The chip cannot be read while it is being programmed, and an update changes it under the running firmware.
  EFI_PHYSICAL_ADDRESS Pages;
  if (EFI_STATUS Status =
          gBS->AllocatePages(AllocateAnyPages, EfiBootServicesData, kBoardVolumeSize / EFI_PAGE_SIZE, &Pages);
      EFI_ERROR(Status))
    return Status;
  void* Copy =
      std::memcpy(reinterpret_cast<void*>(Pages), reinterpret_cast<void*>(kBoardVolumeAddress), kBoardVolumeSize);

  EFI_HANDLE Volume;
  return Dxe->ProcessFirmwareVolume(Copy, kBoardVolumeSize, &Volume);
}

}  // namespace board
