/*
 * Finds out which drive is plugged into which of the board's storage connectors and keeps a text
 * for each. FormatStoragePorts walks the disks and takes the first PCI node of a disk's path as
 * its way in, which tells processor ports from chipset ports. RecordDrive turns the controller's
 * channel into a connector number and asks the drive for its model and size. The texts stay in
 * gDriveTexts until the next run, and GetStoragePortRecord formats them without touching the
 * hardware, so FormatStoragePorts has to come first.
 */
#include "gsetup/readouts/storage_ports.h"

#include <algorithm>

#include "engine/boot/drive_connectors.h"
#include "engine/support/device_paths.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "gsetup/readouts/board_readouts.h"
#include "gsetup/readouts/pci_config.h"
#include "platform/protocols/board_information.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/pci.h"
#include "platform/uefi/services.h"

namespace {

constexpr UINT32 kIdRegister = 0x00;
constexpr UINT32 kClassRegister = 0x08;
constexpr UINT32 kSubClassRegister = 0x0A;
constexpr UINT32 kSecondaryBusRegister = 0x19;
constexpr UINT8 kIdeSubClass = 1;
constexpr UINT32 kAhciClass = 0x0106;
constexpr UINT32 kNonVolatileMemoryClass = 0x0108;

// Ids as register 0 holds them: the device in the upper half, the vendor in the lower.
constexpr UINT32 kChipsetIds[] = {0x43B01022, 0x43B11022, 0x43B21022, 0x43B31022, 0x43C61022};
constexpr UINT32 kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022, 0x43BD1022};

// The root ports are numbered through these devices, each from its function 1 on.
struct ROOT_PORT_DEVICE {
  UINT8 Device;
  UINT8 Ports;
};
// The order is part of the numbering: indexes 0 to 4 fall on device 2, 5 to 11 on device 1, 12 to
// 18 on device 3, and 19 on device 4.
constexpr ROOT_PORT_DEVICE kRootPortDevices[] = {{2, 5}, {1, 7}, {3, 7}, {4, 1}};

struct PROCESSOR_LINE {
  UINT32 Signature;
  PCI_FUNCTION ChipsetLink;
  PCI_FUNCTION SataEntrance;  // the processor's SATA controller, or the bridge in front of it
  const PROCESSOR_CONTROLLER& Sata;
};

constexpr PROCESSOR_LINE kProcessorLines[] = {
    {0x660F00, {0, 2, 4}, {0, 0x11, 0}, kProcessorControllers[0]},
    {0x800F00, {0, 1, 3}, {0, 8, 1}, kProcessorControllers[1]},
    {0x810F00, {0, 1, 2}, {0, 8, 2}, kProcessorControllers[2]},
};

#pragma pack(push, 1)
// A drive's answer to the ATA command IDENTIFY DEVICE.
struct ATA_IDENTIFY_DATA {
  bool IsAtapi() const { return (Configuration & 0x8000) != 0; }
  bool Has48BitAddresses() const { return (CommandSets & 0x0400) != 0; }
  // Bit 15 clear and bit 14 set mark the word as valid, and bit 12 says that a sector is longer
  // than 512 bytes. Bit 13 is not looked at.
  bool HasLongSectors() const { return Has48BitAddresses() && (SectorLayout & 0xD000) == 0x5000; }

  UINT16 Configuration;
  UINT16 Words1To26[26];
  UINT8 Model[40];  // the two characters of each word are exchanged
  UINT16 Words47To59[13];
  UINT32 Sectors;
  UINT16 Words62To82[21];
  UINT16 CommandSets;
  UINT16 Words84To99[16];
  UINT64 Sectors48;
  UINT16 Words104To105[2];
  UINT16 SectorLayout;
  UINT16 Words107To116[10];
  // Starts at byte 234, which is no multiple of 4. Without the packing, padding would move it and
  // what follows away from the drive's layout.
  UINT32 WordsPerSector;
  UINT16 Words119To255[137];
};
#pragma pack(pop)
static_assert(sizeof(ATA_IDENTIFY_DATA) == 512);

std::u16string gDriveTexts[kStoragePortCount];

bool IsOneOf(UINT32 Id, std::span<const UINT32> Ids) {
  return std::find(Ids.begin(), Ids.end(), Id) != Ids.end();
}

const PROCESSOR_LINE* FindProcessorLine() {
  constexpr UINT32 kFamilyAndHighModel = 0xFFF0F00;
  constexpr UINT32 kDesktopPackage = 2;
  const CPUID_RESULT Processor = Cpuid(kExtendedSignatureLeaf);
  for (const PROCESSOR_LINE& Line : kProcessorLines) {
    // Low model digit and stepping play no part: 0x800F82 is masked to 0x800F00 and finds the
    // second line. The package has to match as well.
    if ((Processor.Eax & kFamilyAndHighModel) == Line.Signature && Processor.Ebx >> 28 == kDesktopPackage)
      return &Line;
  }
  return nullptr;
}

std::optional<PCI_FUNCTION> FindChipsetController() {
  const auto* Information = LocateProtocol<CHIPSET_INFORMATION_PROTOCOL>();
  if (!Information || !Information->Chipset || !IsOneOf(Information->Chipset->PciId, kChipsetIds))
    return std::nullopt;
  UINT8 Index = Information->Chipset->RootPort;
  for (const auto [Device, Ports] : kRootPortDevices) {
    if (Index < Ports) {
      const PCI_FUNCTION RootPort = {0, Device, static_cast<UINT8>(Index + 1)};
      // The controller sits behind the root port, on the bus that the bridge names as its
      // secondary one.
      return PCI_FUNCTION{RootPort.Read8(kSecondaryBusRegister), 0, kChipsetSataFunction};
    }
    // Reached only when Index is at least Ports, so it cannot wrap. Index 6 becomes 1 here, which
    // is function 2 of device 1.
    Index -= Ports;
  }
  return std::nullopt;
}

PCI_FUNCTION FindProcessorController(const PROCESSOR_LINE& Line) {
  // With a device number the entrance is the controller itself. With 0 it is a bridge, and the
  // controller is device 0 on the bus behind it.
  if (Line.Sata.Device != 0)
    return Line.SataEntrance;
  return {Line.SataEntrance.Read8(kSecondaryBusRegister), 0, Line.Sata.Function};
}

std::optional<PCI_FUNCTION> FirstPciNode(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Path)) {
    // A PCI node carries no bus number; the first one is taken to be on bus 0. A path without such
    // a node gives nothing, which equals neither entrance.
    if (const auto* Pci = Node.As<PCI_DEVICE_PATH>())
      return PCI_FUNCTION{0, Pci->Device, Pci->Function};
  }
  return std::nullopt;
}

bool IsInIdeMode(PCI_FUNCTION Controller) {
  auto* Bridge = LocateProtocol<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
  // The protocol wants bus, device and function in one byte each from the top: bus 2, device 0,
  // function 1 and register 0x0A make 0x0200010A.
  const UINT64 Address =
      UINT32{Controller.Bus} << 24 | UINT32{Controller.Device} << 16 | UINT32{Controller.Function} << 8;
  UINT8 SubClass = 0;
  return Bridge &&
         !EFI_ERROR(Bridge->Pci.Read(Bridge, EfiPciIoWidthUint8, Address | kSubClassRegister, 1, &SubClass)) &&
         SubClass == kIdeSubClass;
}

std::u16string DescribeDrive(const ATA_IDENTIFY_DATA& Drive) {
  std::u16string Model;
  // Index ^ 1 visits the bytes as 1, 0, 3, 2 and so on, which puts each pair back in reading
  // order.
  for (size_t Index = 0; Index < sizeof(Drive.Model) && Drive.Model[Index ^ 1] != 0; ++Index)
    Model.push_back(Drive.Model[Index ^ 1]);
  Model.resize(TrimTrailingBlanks(Model).size());
  if (Drive.IsAtapi())
    return Model + u" ATAPI";

  const UINT64 Sectors = Drive.Has48BitAddresses() ? UINT64{Drive.Sectors48} : UINT64{Drive.Sectors};
  // The drive counts words of two bytes, so 2048 words make a sector of 4096 bytes.
  const UINT64 SectorSize = Drive.HasLongSectors() ? UINT64{Drive.WordsPerSector} * 2 : 512;
  // Decimal gigabytes, cut after one digit: 1953525168 sectors of 512 bytes give 10002 tenths,
  // shown as 1000.2GB.
  const UINT64 TenthsOfGigabyte = Sectors * SectorSize / 100'000'000;
  return FormatText(u"%s (%ld.%dGB)", Model, TenthsOfGigabyte / 10, TenthsOfGigabyte % 10);
}

void RecordDrive(EFI_DISK_INFO_PROTOCOL& Disk, const PROCESSOR_LINE& Line, PCI_FUNCTION Entrance,
                 PCI_FUNCTION Controller) {
  UINT32 Channel = 0;
  UINT32 Device = 0;
  if (EFI_ERROR(Disk.WhichIde(&Disk, &Channel, &Device)))
    return;
  // Channel numbers mean something else on each controller, hence one mapping for each. IDE mode
  // is asked first, since it applies to either controller and also needs the device number.
  const UINT8 Port = IsInIdeMode(Controller)        ? GetIdeConnector(Entrance.Function, Channel, Device)
                     : Entrance == Line.ChipsetLink ? GetChipsetConnector(Channel)
                                                    : GetProcessorConnector(Line.Sata, Channel);
  ATA_IDENTIFY_DATA Drive = {};
  UINT32 Size = sizeof(Drive);
  // The port is tested first, which keeps the index inside the array and spares the drive a
  // needless command. A drive that does not identify itself leaves the text empty.
  if (Port < kStoragePortCount && !EFI_ERROR(Disk.Identify(&Disk, &Drive, &Size)))
    gDriveTexts[Port] = DescribeDrive(Drive);
}

}  // namespace

void FormatStoragePorts() {
  // Cleared before the processor is looked up, so drives of an earlier run do not linger even when
  // this one finds nothing.
  for (std::u16string& Text : gDriveTexts)
    Text.clear();
  const PROCESSOR_LINE* Line = FindProcessorLine();
  if (!Line)
    return;

  for (EFI_HANDLE Handle : HandleList(EFI_DISK_INFO_PROTOCOL::kGuid)) {
    auto& Disk = *HandleProtocol<EFI_DISK_INFO_PROTOCOL>(Handle);
    const EFI_DEVICE_PATH_PROTOCOL* Path = DevicePathOfHandle(Handle);
    const std::optional<PCI_FUNCTION> Entrance = FirstPciNode(Path);
    if (Entrance == Line->SataEntrance) {
      RecordDrive(Disk, *Line, *Entrance, FindProcessorController(*Line));
    } else if (Entrance == Line->ChipsetLink && !IsAddOnStorageController(Path)) {
      const std::optional<PCI_FUNCTION> Controller = FindChipsetController();
      if (!Controller)
        return;
      RecordDrive(Disk, *Line, *Entrance, *Controller);
    }
  }
}

std::u16string GetStoragePortRecord(UINT8 Port) {
  // The port indexes the array directly, so it has to be below kStoragePortCount. Port 0 is
  // labelled SATA6G_1, and an empty text shows as "N/A".
  return FormatSlotLine(Port == kM2Connector ? u"M.2" : FormatText(u"SATA6G_%d", Port + 1), gDriveTexts[Port]);
}

// Keeps drives on separate controllers behind the chipset link from being taken for drives on the
// board's own connectors.
bool IsAddOnStorageController(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  auto* Pci = HandleProtocol<EFI_PCI_IO_PROTOCOL>(LocateDeviceOnPath(EFI_PCI_IO_PROTOCOL::kGuid, Path));
  UINTN Segment = 0;
  UINTN Bus = 0;
  UINTN Device = 0;
  UINTN Function = 0;
  if (!Pci || EFI_ERROR(Pci->GetLocation(Pci, &Segment, &Bus, &Device, &Function)))
    return false;

  const PCI_FUNCTION Controller = {static_cast<UINT8>(Bus), static_cast<UINT8>(Device), static_cast<UINT8>(Function)};
  // The chipset's own controller can have the same class as an added one, so it is ruled out by
  // its place and id before the class is looked at.
  if (Device == 0 && Function == kChipsetSataFunction && IsOneOf(Controller.Read32(kIdRegister), kChipsetSataIds))
    return false;
  // The shift leaves class and subclass: 0x01060100 becomes 0x0106. A controller with the IDE
  // subclass, 0x0101, does not count.
  const UINT32 Class = Controller.Read32(kClassRegister) >> 16;
  return Class == kAhciClass || Class == kNonVolatileMemoryClass;
}
