// The names of the legacy BIOS's devices.
#include "engine/boot/drive_names.h"
#include "engine/legacy/bbs_table.h"
#include "engine/support/device_paths.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "platform/byte_reader.h"
#include "platform/hardware.h"
#include "platform/uefi/files.h"
#include "string_ids.h"

namespace {

constexpr UINTN kMaxNameLength = 50;

constexpr UINT8 MSG_FIBRECHANNEL_DP = 0x03;
constexpr UINT8 MSG_1394_DP = 0x04;
constexpr UINT8 MSG_I2O_DP = 0x06;
constexpr UINT8 MSG_INFINIBAND_DP = 0x09;
constexpr UINT8 MSG_UART_DP = 0x0E;
constexpr UINT8 MSG_DEVICE_LOGICAL_UNIT_DP = 0x11;
constexpr UINT8 MSG_ISCSI_DP = 0x13;

struct NODE_FIELD {
  UINT8 Offset = 0;
  UINT8 Size = 0;
};

// A kind of messaging node whose name is a format with up to two of its fields.
struct BUS_NAME {
  UINT8 SubType;
  EFI_STRING_ID Format;
  NODE_FIELD First = {};
  NODE_FIELD Second = {};
};

constexpr BUS_NAME kBusNames[] = {
    {MSG_SCSI_DP, STR_BUS_SCSI, {4, 2}, {6, 2}},
    {MSG_FIBRECHANNEL_DP, STR_BUS_FIBRE_CHANNEL, {8, 8}, {16, 8}},
    {MSG_1394_DP, STR_BUS_1394},
    {MSG_USB_DP, STR_BUS_USB, {4, 1}},
    {MSG_I2O_DP, STR_BUS_I2O, {4, 4}},
    {MSG_INFINIBAND_DP, STR_BUS_INFINIBAND, {40, 8}},
    {MSG_VENDOR_DP, STR_BUS_VENDOR},
    {MSG_IPv4_DP, STR_BUS_IPV4, {12, 2}},
    {MSG_IPv6_DP, STR_BUS_IPV6, {36, 2}},
    {MSG_UART_DP, STR_BUS_UART, {8, 8}},
    {MSG_DEVICE_LOGICAL_UNIT_DP, STR_BUS_USB_UNIT, {4, 1}},
    {MSG_SATA_DP, STR_BUS_SATA, {4, 2}},
    {MSG_ISCSI_DP, STR_BUS_ISCSI, {8, 8}},
};

// 0 when the node is too short.
UINT64 ReadField(const EFI_DEVICE_PATH_PROTOCOL& Node, NODE_FIELD Field) {
  ByteReader Reader(&Node, Node.Length);
  Reader.Seek(Field.Offset);
  UINT64 Value = 0;
  for (UINTN Byte = 0; Byte < Field.Size; ++Byte)
    Value |= UINT64{Reader.U8()} << 8 * Byte;
  return Reader.Ok() ? Value : 0;
}

// The table lists a master and a slave for each channel, after the floppy drive.
bool IsSataDrive(const BBS_INFO& Bbs, UINT16 Index) {
  constexpr UINTN kSataCapabilitiesWord = 76;
  constexpr UINT16 kSataSpeeds = 0x0006;
  const UINTN Drive = Index - 1u;
  if (Drive / 2 >= Bbs.Channels.size())
    return false;
  const UINT16 Capabilities = Bbs.Channels[Drive / 2].IdentifyDrive[Drive % 2][kSataCapabilitiesWord];
  return Capabilities != UINT16_MAX && (Capabilities & kSataSpeeds) != 0;
}

std::u16string NameIdePosition(const ATAPI_DEVICE_PATH& Node, bool IsSata) {
  constexpr EFI_STRING_ID kPositions[] = {STR_PRIMARY_MASTER, STR_PRIMARY_SLAVE, STR_SECONDARY_MASTER,
                                          STR_SECONDARY_SLAVE};
  const UINTN Position = (Node.SlaveMaster & 1) + 2 * (Node.PrimarySecondary & 1);
  return FormatText(GetHiiText(IsSata ? STR_BUS_SATA_AS_IDE : kPositions[Position]).c_str(), Position);
}

std::u16string NameUsbClass(UINT8 Class) {
  constexpr UINT8 kPhysical = 5;
  constexpr UINT8 kMassStorage = 8;
  const EFI_STRING_ID Format = Class == kPhysical      ? STR_BUS_USB_PHYSICAL
                               : Class == kMassStorage ? STR_BUS_USB_STORAGE
                                                       : STR_BUS_USB_CLASS;
  return FormatText(GetHiiText(Format).c_str(), Class);
}

std::u16string NameMacAddress(const EFI_DEVICE_PATH_PROTOCOL& Node) {
  constexpr UINT8 kEthernetAddressSize = 6;
  constexpr UINT8 kEnd = sizeof(EFI_DEVICE_PATH_PROTOCOL) + kEthernetAddressSize;
  std::string Address;
  for (UINT8 Offset = sizeof(Node); Offset < kEnd; ++Offset) {
    const std::u16string Digits = FormatText(u"%02X", ReadField(Node, {Offset, 1}));
    Address.append(Digits.begin(), Digits.end());
  }
  return FormatText(GetHiiText(STR_BUS_MAC).c_str(), Address);
}

std::u16string NameNode(const EFI_DEVICE_PATH_PROTOCOL& Node, const BBS_INFO& Bbs, UINT16 Index) {
  if (const auto* Ide = Node.As<ATAPI_DEVICE_PATH>())
    return NameIdePosition(*Ide, IsSataDrive(Bbs, Index));
  if (const auto* Usb = Node.As<USB_CLASS_DEVICE_PATH>())
    return NameUsbClass(Usb->DeviceClass);
  if (Node.Is(MESSAGING_DEVICE_PATH, MSG_MAC_ADDR_DP))
    return NameMacAddress(Node);
  for (const BUS_NAME& Bus : kBusNames) {
    if (Node.Is(MESSAGING_DEVICE_PATH, Bus.SubType))
      return FormatText(GetHiiText(Bus.Format).c_str(), ReadField(Node, Bus.First), ReadField(Node, Bus.Second));
  }
  return {};
}

std::u16string NameDeviceType(UINT16 Type) {
  switch (Type) {
    case BBS_FLOPPY: return GetHiiText(STR_BBS_FLOPPY);
    case BBS_HARDDISK: return GetHiiText(STR_BBS_HARD_DISK);
    case BBS_CDROM: return GetHiiText(STR_BBS_CDROM);
    case BBS_USB: return GetHiiText(STR_BBS_USB);
    case BBS_EMBED_NETWORK: return GetHiiText(STR_BBS_NETWORK);
    case BBS_BEV_DEVICE: return GetHiiText(STR_BBS_BEV);
    default: return GetHiiText(STR_UNKNOWN);
  }
}

// It lies at a real-mode address.
std::u16string ReadDescription(const BBS_TABLE& Device) {
  const UINTN Address = Device.DescStringSegment * UINTN{16} + Device.DescStringOffset;
  std::u16string Text;
  while (Address != 0 && Text.size() < kMaxNameLength) {
    const CHAR16 Character = MmioRead8(Address + Text.size());
    if (Character == CHAR_NULL)
      break;
    Text += Character;
  }
  return Text;
}

// A drive that an option ROM serves has no handle in the table; its path names it by address and drive number.
const EFI_DEVICE_PATH_PROTOCOL* FindOptionRomDrive(const BBS_TABLE& Device) {
  for (EFI_HANDLE Handle : HandleList(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
    const EFI_DEVICE_PATH_PROTOCOL* Path = DevicePathOfHandle(Handle);
    for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Path)) {
      const auto* Drive = Node.As<LEGACY_DRIVE_DEVICE_PATH>();
      if (Drive != nullptr && Drive->Bus == Device.Bus && Drive->Device == Device.Device &&
          Drive->Function == Device.Function && Drive->DriveNumber == Device.AssignedDriveNumber)
        return Path;
    }
  }
  return nullptr;
}

}  // namespace

std::u16string BuildBootOptionDisplayName(const BBS_INFO& Bbs, UINT16 Index) {
  std::u16string Name;
  for (const EFI_DEVICE_PATH_PROTOCOL& Node : DevicePathNodes(Bbs.Path(Index))) {
    if (const std::u16string NodeName = NameNode(Node, Bbs, Index); !NodeName.empty())
      Name = NodeName.substr(0, kMaxNameLength);
  }
  return Name;
}

std::u16string GetBbsDeviceName(const BBS_INFO& Bbs, UINT16 Index) {
  const BBS_TABLE& Device = Bbs.Devices[Index];
  std::u16string Name = ReadDescription(Device);
  if (Name.empty()) {
    const std::u16string Place = BuildBootOptionDisplayName(Bbs, Index);
    Name = FormatText(u"%s %s", Place.empty() ? GetHiiText(STR_UNKNOWN) : Place, NameDeviceType(Device.DeviceType));
  }

  const EFI_DEVICE_PATH_PROTOCOL* Path = Bbs.Path(Index);
  if (Path == nullptr && Device.DeviceType != BBS_CDROM)
    Path = FindOptionRomDrive(Device);
  if (const std::u16string Size = GetBootDeviceSizeText(Path); !Size.empty())
    Name = FormatText(u"%s %s ", std::u16string(TrimTrailingBlanks(Name)), Size);
  return Name.substr(0, kMaxNameLength);
}
