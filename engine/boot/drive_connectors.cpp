#include "engine/boot/drive_connectors.h"

#include <algorithm>

#include "engine/support/device_paths.h"
#include "platform/hardware.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/pci.h"

namespace {

constexpr UINT16 kAmdVendorId = 0x1022;
constexpr UINT16 kChipsetSataIds[] = {0x43B5, 0x43B6, 0x43B7, 0x43B8, 0x43C8};
constexpr UINT16 kProcessorSataIds[] = {0x7901, 0x7904};
constexpr UINT8 kSecondIdeFunction = 5;

// The connector of each channel.
constexpr UINT8 kIdeConnectors[] = {0, 1, 2, 3, 4, 5};
constexpr UINT8 kChipsetConnectors[] = {0, 1, 4, 5, 2, 3, 6, 7};
constexpr UINT8 kProcessorConnectors[] = {4, 5, 4, 5, 0, 0, 0, 0};

constexpr UINTN kM2PresencePin = 0xFED816D2;
constexpr UINT8 kPinHighBits = 0x81;

struct PCI_IDS {
  UINT16 Vendor = 0;
  UINT16 Device = 0;
};

UINT8 LookUpConnector(ByteSpan Connectors, UINTN Channel) {
  return Channel < Connectors.size() ? Connectors[Channel] : kUnknownConnector;
}

bool IsOneOf(UINT16 Id, std::span<const UINT16> Ids) {
  return std::find(Ids.begin(), Ids.end(), Id) != Ids.end();
}

PCI_IDS ReadControllerIds(const EFI_DEVICE_PATH_PROTOCOL* DiskPath) {
  PCI_IDS Ids;
  if (auto* Pci = HandleProtocol<EFI_PCI_IO_PROTOCOL>(LocateDeviceOnPath(EFI_PCI_IO_PROTOCOL::kGuid, DiskPath)))
    Pci->Pci.Read(Pci, EfiPciIoWidthUint32, 0, 1, &Ids);
  return Ids;
}

UINT8 SataConnector(const PCI_DEVICE_PATH& Address, PCI_IDS Ids, UINT32 Channel) {
  if (Address.Device == 0 && Address.Function == kChipsetSataFunction && Ids.Vendor == kAmdVendorId &&
      IsOneOf(Ids.Device, kChipsetSataIds))
    return GetChipsetConnector(Channel);

  for (const PROCESSOR_CONTROLLER& Controller : kProcessorControllers) {
    // Device 0 is whatever stands behind a bridge, so there the id has to fit as well.
    if (Address.Device != Controller.Device || Address.Function != Controller.Function ||
        (Address.Device == 0 && !IsOneOf(Ids.Device, kProcessorSataIds)))
      continue;
    return GetProcessorConnector(Controller, Channel);
  }
  return kUnknownConnector;
}

}  // namespace

UINT8 GetIdeConnector(UINT8 Function, UINT32 Channel, UINT32 Device) {
  return LookUpConnector(kIdeConnectors, UINTN{Channel} + 2 * UINTN{Device} + (Function == kSecondIdeFunction ? 4 : 0));
}

UINT8 GetChipsetConnector(UINT32 Channel) {
  return LookUpConnector(kChipsetConnectors, Channel);
}

UINT8 GetProcessorConnector(const PROCESSOR_CONTROLLER& Controller, UINT32 Channel) {
  const bool HasSataModule = ((MmioRead8(Controller.ModePin) | MmioRead8(kM2PresencePin)) & kPinHighBits) == 0;
  return HasSataModule && Channel == Controller.M2Channel ? kM2Connector
                                                          : LookUpConnector(kProcessorConnectors, Channel);
}

UINT8 GetDrivePortNumber(EFI_HANDLE Disk) {
  const EFI_DEVICE_PATH_PROTOCOL* Path = DevicePathOfHandle(Disk);
  const PCI_DEVICE_PATH* Controller = nullptr;
  const EFI_DEVICE_PATH_PROTOCOL* Bus = nullptr;
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Path)) {
    if (const auto* Pci = Node.As<PCI_DEVICE_PATH>())
      Controller = Pci;
    else if (Node.Type == MESSAGING_DEVICE_PATH)
      Bus = &Node;
  }

  auto* Info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(Disk);
  UINT32 Channel = 0;
  UINT32 Device = 0;
  if (Controller == nullptr || Bus == nullptr || Bus->SubType == MSG_NVME_NAMESPACE_DP || Info == nullptr ||
      EFI_ERROR(Info->WhichIde(Info, &Channel, &Device)))
    return kUnknownConnector;
  if (Bus->SubType == MSG_ATAPI_DP)
    return GetIdeConnector(Controller->Function, Channel, Device);
  return SataConnector(*Controller, ReadControllerIds(Path), Channel);
}
