// Device paths: the node header, the node kinds that are used here, and conversion to text. Nodes have no alignment.
#pragma once

#include "platform/uefi/types.h"

// Models a device path as a run of packed, variable-length nodes, each opened by the same
// four-byte header that gives its kind and its size. A walk tests IsEnd() first, asks As() for a
// typed view of the node, then moves on with Next(). Each node record carries a kHeader that
// serves twice: as the default header of a newly built node and as the kind that As() matches.
// Views point into the caller's buffer, so they live no longer than it does.
inline constexpr UINT8 HARDWARE_DEVICE_PATH = 0x01;
inline constexpr UINT8 HW_PCI_DP = 0x01;
inline constexpr UINT8 HW_MEMMAP_DP = 0x03;
inline constexpr UINT8 HW_VENDOR_DP = 0x04;

inline constexpr UINT8 ACPI_DEVICE_PATH = 0x02;
inline constexpr UINT8 ACPI_DP = 0x01;

inline constexpr UINT8 MESSAGING_DEVICE_PATH = 0x03;
inline constexpr UINT8 MSG_ATAPI_DP = 0x01;
inline constexpr UINT8 MSG_SCSI_DP = 0x02;
inline constexpr UINT8 MSG_USB_DP = 0x05;
inline constexpr UINT8 MSG_VENDOR_DP = 0x0A;
inline constexpr UINT8 MSG_MAC_ADDR_DP = 0x0B;
inline constexpr UINT8 MSG_IPv4_DP = 0x0C;
inline constexpr UINT8 MSG_IPv6_DP = 0x0D;
inline constexpr UINT8 MSG_USB_CLASS_DP = 0x0F;
inline constexpr UINT8 MSG_USB_WWID_DP = 0x10;
inline constexpr UINT8 MSG_SATA_DP = 0x12;
inline constexpr UINT8 MSG_VLAN_DP = 0x14;
inline constexpr UINT8 MSG_NVME_NAMESPACE_DP = 0x17;

inline constexpr UINT8 MEDIA_DEVICE_PATH = 0x04;
inline constexpr UINT8 MEDIA_HARDDRIVE_DP = 0x01;
inline constexpr UINT8 MEDIA_CDROM_DP = 0x02;
inline constexpr UINT8 MEDIA_VENDOR_DP = 0x03;
inline constexpr UINT8 MEDIA_FILEPATH_DP = 0x04;
inline constexpr UINT8 MEDIA_PIWG_FW_FILE_DP = 0x06;
inline constexpr UINT8 MEDIA_PIWG_FW_VOL_DP = 0x07;

inline constexpr UINT8 BBS_DEVICE_PATH = 0x05;
inline constexpr UINT8 BBS_BBS_DP = 0x01;

// Both end subtypes share this type, but IsEnd() accepts only 0xFF. A walk therefore passes over a
// 0x01 node and goes on into the next instance of a multi-instance path.
inline constexpr UINT8 END_DEVICE_PATH_TYPE = 0x7F;
inline constexpr UINT8 END_INSTANCE_DEVICE_PATH_SUBTYPE = 0x01;
inline constexpr UINT8 END_ENTIRE_DEVICE_PATH_SUBTYPE = 0xFF;

#pragma pack(push, 1)

struct EFI_DEVICE_PATH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  UINT8 Type;
  UINT8 SubType;
  // Counts the whole node in bytes, header included, so a bare header holds 4. After a node of odd
  // length, such as the 37-byte MAC record, this field sits at an odd address, which is why the
  // structs are packed.
  UINT16 Length;

  constexpr bool Is(UINT8 WantedType, UINT8 WantedSubType) const {
    return Type == WantedType && SubType == WantedSubType;
  }

  // A node too short for its own header ends the path as well, so that no walk can stand still.
  constexpr bool IsEnd() const {
    // A Length of 0 would make Next() return this same node, and 1 to 3 would land inside this
    // header.
    return Is(END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE) || Length < sizeof(*this);
  }

  // Steps by the stored length and not by sizeof, since data may follow a record: a 6-byte node at
  // offset 12 leads to offset 18. Call it only while IsEnd() is false, because nothing need follow
  // the final node.
  const EFI_DEVICE_PATH_PROTOCOL* Next() const {
    return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(reinterpret_cast<const UINT8*>(this) + Length);
  }

  // The node as one of the records below; null when it is of another kind or too short.
  template <typename Node>
  const Node* As() const {
    // The length is a minimum, not an exact match, because some records have data behind them. A
    // USB WWID node with ten UTF-16 characters has length 10 + 20 = 30 and still passes against a
    // record of 10.
    return Is(Node::kHeader.Type, Node::kHeader.SubType) && Length >= sizeof(Node) ? reinterpret_cast<const Node*>(this)
                                                                                   : nullptr;
  }
};

inline constexpr EFI_DEVICE_PATH_PROTOCOL kEndOfDevicePath{END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, 4};

struct PCI_DEVICE_PATH {
  // The length is the packed size, 4 + 1 + 1 = 6. It is a literal because the struct is still
  // incomplete here and sizeof can't be taken, so a changed field means changing this number too.
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{HARDWARE_DEVICE_PATH, HW_PCI_DP, 6};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT8 Function;
  UINT8 Device;
};

struct VENDOR_DEVICE_PATH {
  // As() matches the hardware kind only. Vendor nodes of the messaging and media types are not
  // found through this record.
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{HARDWARE_DEVICE_PATH, HW_VENDOR_DP, 20};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  EFI_GUID Guid;
};

struct ACPI_HID_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{ACPI_DEVICE_PATH, ACPI_DP, 12};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  // For a PNP id this is the compressed EISA form, with the product number in the upper half:
  // PNP0A03 is 0x0A0341D0. UID tells apart devices that share a HID.
  UINT32 HID;
  UINT32 UID;
};

struct ATAPI_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{MESSAGING_DEVICE_PATH, MSG_ATAPI_DP, 8};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT8 PrimarySecondary;
  UINT8 SlaveMaster;
  UINT16 Lun;
};

struct USB_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{MESSAGING_DEVICE_PATH, MSG_USB_DP, 6};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT8 ParentPortNumber;
  UINT8 InterfaceNumber;
};

// All ones in a field matches any device.
struct USB_CLASS_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP, 11};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT16 VendorId;
  UINT16 ProductId;
  UINT8 DeviceClass;
  UINT8 DeviceSubClass;
  UINT8 DeviceProtocol;
};

// The serial number follows, in UTF-16.
struct USB_WWID_DEVICE_PATH {
  // Covers the fixed part alone. Whoever builds a node with a serial number must raise
  // Header.Length by two bytes per character, or Next() would land in the text.
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{MESSAGING_DEVICE_PATH, MSG_USB_WWID_DP, 10};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT16 InterfaceNumber;
  UINT16 VendorId;
  UINT16 ProductId;
};

// The address fills the first bytes of the field; an Ethernet one, of interface type 0 or 1, takes six.
struct MAC_ADDR_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{MESSAGING_DEVICE_PATH, MSG_MAC_ADDR_DP, 37};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT8 MacAddress[32];
  UINT8 IfType;
};

struct VLAN_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{MESSAGING_DEVICE_PATH, MSG_VLAN_DP, 6};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT16 VlanId;
};

struct SATA_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{MESSAGING_DEVICE_PATH, MSG_SATA_DP, 10};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT16 HBAPortNumber;
  // 0xFFFF stands for a drive attached straight to the port, without a multiplier.
  UINT16 PortMultiplierPortNumber;
  UINT16 Lun;
};

struct HARDDRIVE_DEVICE_PATH {
  // 4 + 4 + 8 + 8 + 16 + 1 + 1 = 42. Without packing, sizeof would round up to 48 and As() would
  // turn down every 42-byte node.
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, 42};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT32 PartitionNumber;
  UINT64 PartitionStart;
  UINT64 PartitionSize;
  // SignatureType decides how to read this: a GUID fills all 16 bytes, an MBR disk signature only
  // the first four.
  UINT8 Signature[16];
  UINT8 MBRType;
  UINT8 SignatureType;
};

inline constexpr UINT8 SIGNATURE_TYPE_MBR = 0x01;
inline constexpr UINT8 SIGNATURE_TYPE_GUID = 0x02;

struct MEDIA_FW_VOL_FILEPATH_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, 20};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  EFI_GUID FvFileName;
};

// An ASCII description follows.
struct BBS_BBS_DEVICE_PATH {
  static constexpr EFI_DEVICE_PATH_PROTOCOL kHeader{BBS_DEVICE_PATH, BBS_BBS_DP, 8};
  EFI_DEVICE_PATH_PROTOCOL Header = kHeader;
  UINT16 DeviceType;
  UINT16 StatusFlag;
};

#pragma pack(pop)

struct EFI_DEVICE_PATH_TO_TEXT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  CHAR16* (*ConvertDeviceNodeToText)(const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN DisplayOnly, BOOLEAN AllowShortcuts);
  // Converts from the given node to the end of the path, where the function above takes one node.
  // Either string comes from pool memory and is the caller's to free.
  CHAR16* (*ConvertDevicePathToText)(const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN DisplayOnly, BOOLEAN AllowShortcuts);
};
