#include "board/drives/drives.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "board/debug_log/debug_log.h"
#include "board/drives/simulated_drive.h"
#include "engine/support/device_paths.h"
#include "engine/support/events.h"
#include "engine/support/strings.h"
#include "engine/support/variables.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/driver_model.h"

namespace board {
namespace {

std::vector<std::unique_ptr<SimulatedDrive>> gDrives;
EFI_HANDLE gDriverHandle;
EFI_EVENT gDiskArrivalEvent;

std::u16string ReadModel(EFI_HANDLE Disk) {
  constexpr UINTN kFirstModelWord = 27;
  constexpr UINTN kModelWords = 20;
  auto* Info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(Disk);
  UINT16 Identity[256] = {};
  UINT32 Size = sizeof(Identity);
  if (Info == nullptr || EFI_ERROR(Info->Identify(Info, Identity, &Size)))
    return u"Disk";
  std::u16string Model;
  for (const UINT16 Pair : std::span(Identity).subspan(kFirstModelWord, kModelWords))
    Model += {static_cast<CHAR16>(Pair >> 8), static_cast<CHAR16>(Pair & 0xFF)};
  return std::u16string(TrimTrailingBlanks(Model));
}

void AttachTo(EFI_HANDLE Disk, UINT16 Port) {
  SimulatedDrive& Drive = *gDrives.emplace_back(std::make_unique<SimulatedDrive>(Disk, Port, ReadModel(Disk)));
  Drive.NeedsRepair = ReadVariable<UINT8>(kDriveFaultName, kSimulatedDrivesGuid).value_or(0) != 0;
  InstallProtocol<DRIVE_SECURITY_PROTOCOL>(Disk, &Drive);
  // This makes the disk one that the driver manages.
  void* Interface = nullptr;
  gBS->OpenProtocol(Disk, &DRIVE_SECURITY_PROTOCOL::kGuid, &Interface, gDriverHandle, Disk,
                    EFI_OPEN_PROTOCOL_BY_DRIVER);
  InstallProtocol<void>(Disk, nullptr, kSecurityDriveArrivedGuid);
}

void AttachToNewDisks(EFI_EVENT, void*) {
  for (EFI_HANDLE Disk : HandleList(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
    const EFI_DEVICE_PATH_PROTOCOL* Node = LastDevicePathNode(DevicePathOfHandle(Disk));
    const auto* Sata = Node != nullptr ? Node->As<SATA_DEVICE_PATH>() : nullptr;
    if (Sata != nullptr && !HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Disk)->Media->RemovableMedia &&
        HandleProtocol<DRIVE_SECURITY_PROTOCOL>(Disk) == nullptr)
      AttachTo(Disk, Sata->HBAPortNumber);
  }
}

SimulatedDrive* FindManaged(EFI_HANDLE Controller, EFI_HANDLE Child) {
  return Child == nullptr ? SimulatedDrive::Of(Controller) : nullptr;
}

EFI_STATUS GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE Controller, EFI_HANDLE Child,
                           EFI_DRIVER_HEALTH_STATUS* Status, EFI_DRIVER_HEALTH_HII_MESSAGE**, EFI_HII_HANDLE*) {
  const SimulatedDrive* Asked = FindManaged(Controller, Child);
  if (Controller != nullptr && Asked == nullptr)
    return EFI_UNSUPPORTED;
  const bool Faulty = std::any_of(gDrives.begin(), gDrives.end(), [Asked](const auto& Drive) {
    return Drive->NeedsRepair && (Asked == nullptr || Asked == Drive.get());
  });
  *Status = Faulty ? EFI_DRIVER_HEALTH_STATUS::RepairRequired : EFI_DRIVER_HEALTH_STATUS::Healthy;
  return EFI_SUCCESS;
}

EFI_STATUS Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE Controller, EFI_HANDLE Child, EFI_STATUS (*)(UINTN, UINTN)) {
  SimulatedDrive* Drive = FindManaged(Controller, Child);
  if (Drive == nullptr)
    return EFI_UNSUPPORTED;
  Drive->NeedsRepair = false;
  Log(u"drives: repaired %s", Drive->Name());
  // Its partitions could not be read before.
  gBS->ConnectController(Controller, nullptr, nullptr, true);
  return EFI_SUCCESS;
}

EFI_DRIVER_HEALTH_PROTOCOL gHealth = {GetHealthStatus, Repair};

EFI_COMPONENT_NAME2_PROTOCOL gNames = {
    .GetDriverName =
        [](auto*, const CHAR8*, const CHAR16** Name) {
          *Name = u"SATA Drives";
          return EFI_SUCCESS;
        },
    .GetControllerName =
        [](auto*, EFI_HANDLE Controller, EFI_HANDLE Child, const CHAR8*, const CHAR16** Name) {
          const SimulatedDrive* Drive = FindManaged(Controller, Child);
          if (Drive == nullptr)
            return EFI_UNSUPPORTED;
          *Name = Drive->Name().c_str();
          return EFI_SUCCESS;
        },
    .SupportedLanguages = "en-US",
};

}  // namespace

EFI_STATUS StartDrives() {
  InstallProtocol(gDriverHandle, &gHealth);
  InstallProtocol(gDriverHandle, &gNames);
  AttachToNewDisks(nullptr, nullptr);
  return CreateProtocolNotify(&gDiskArrivalEvent, EFI_BLOCK_IO_PROTOCOL::kGuid, AttachToNewDisks);
}

}  // namespace board
