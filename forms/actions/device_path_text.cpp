#include "forms/actions/device_path_text.h"

#include "engine/support/print.h"
#include "platform/byte_reader.h"

namespace {

constexpr UINTN kMaxTextLength = 511;
constexpr UINT8 kPcCardSubType = 0x02;
// The end node of the first EFI versions.
constexpr UINT8 kOldEndType = 0xFF;

// Each gives an empty text for a node that it does not know. `Data` is what follows the node's header.

std::u16string GuidNodeText(const CHAR16* Format, ByteReader& Data) {
  const EFI_GUID Guid = Data.Guid();
  return FormatText(Format, &Guid);
}

std::u16string HardwareNodeText(const EFI_DEVICE_PATH_PROTOCOL& Node, ByteReader& Data) {
  if (const auto* Pci = Node.As<PCI_DEVICE_PATH>())
    return FormatText(u"PCI(%X|%X)\\", Pci->Device, Pci->Function);
  if (Node.SubType == kPcCardSubType)
    return FormatText(u"Pccard(Socket %x)\\", Data.U8());
  return Node.SubType == HW_VENDOR_DP ? GuidNodeText(u"VenHw(%g)\\", Data) : u"";
}

std::u16string MessagingNodeText(const EFI_DEVICE_PATH_PROTOCOL& Node, ByteReader& Data) {
  if (const auto* Ata = Node.As<ATAPI_DEVICE_PATH>())
    return FormatText(u"ATA(%s,%s)\\", Ata->PrimarySecondary == 0 ? u"Pri" : u"Sec",
                      Ata->SlaveMaster == 0 ? u"Ma" : u"Sl");
  if (const auto* Usb = Node.As<USB_DEVICE_PATH>())
    return FormatText(u"USB(%x,%x)\\", Usb->ParentPortNumber, Usb->InterfaceNumber);
  if (Node.SubType == MSG_SCSI_DP) {
    const UINT16 Target = Data.U16();
    return FormatText(u"SCSI(%x,%x)\\", Target, Data.U16());
  }
  return Node.SubType == MSG_VENDOR_DP ? GuidNodeText(u"VenMsg(%g)\\", Data) : u"";
}

std::u16string HardDriveText(const HARDDRIVE_DEVICE_PATH& Drive) {
  const UINT32 Partition = Drive.PartitionNumber;
  ByteReader Signature(Drive.Signature);
  if (Drive.SignatureType == SIGNATURE_TYPE_MBR)
    return FormatText(u"HD(Part%d,Sig%08X)", Partition, Signature.U32());
  if (Drive.SignatureType == SIGNATURE_TYPE_GUID)
    return FormatText(u"HD(Part%d,", Partition) + GuidNodeText(u"Sig%g)", Signature);
  return FormatText(u"HD(Part%d,MBRType=%02x,SigType=%02x)", Partition, Drive.MBRType, Drive.SignatureType);
}

std::u16string MediaNodeText(const EFI_DEVICE_PATH_PROTOCOL& Node, ByteReader& Data) {
  if (const auto* Drive = Node.As<HARDDRIVE_DEVICE_PATH>())
    return HardDriveText(*Drive);
  switch (Node.SubType) {
    case MEDIA_CDROM_DP: return FormatText(u"CDROM(Entry%x)\\", Data.U32());
    case MEDIA_VENDOR_DP: return GuidNodeText(u"VenMedia(%g)\\", Data);
    case MEDIA_FILEPATH_DP: return Data.Utf16String() + u"\\";
    default: return u"";
  }
}

std::u16string NodeText(const EFI_DEVICE_PATH_PROTOCOL& Node) {
  ByteReader Data(&Node + 1, Node.Length - sizeof(Node));
  std::u16string Text;
  switch (Node.Type) {
    case ACPI_DEVICE_PATH:
    case END_DEVICE_PATH_TYPE: return u"";
    case kOldEndType: return u"|";
    case HARDWARE_DEVICE_PATH: Text = HardwareNodeText(Node, Data); break;
    case MESSAGING_DEVICE_PATH: Text = MessagingNodeText(Node, Data); break;
    case MEDIA_DEVICE_PATH: Text = MediaNodeText(Node, Data); break;
    default: break;
  }
  return Data.Ok() && !Text.empty() ? Text : FormatText(u"DevicePath(Type %x, SubType %x)", Node.Type, Node.SubType);
}

}  // namespace

std::u16string DevicePathNodeToText(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  std::u16string Text;
  // Counting nodes as well ends a damaged path whose nodes all print as nothing.
  for (UINTN Nodes = 0; Path && !Path->IsEnd() && Nodes < kMaxTextLength && Text.size() < kMaxTextLength; ++Nodes) {
    Text += NodeText(*Path);
    Path = Path->Next();
  }
  return Text.substr(0, kMaxTextLength);
}
