// One interface of a USB device.
#pragma once

#include "platform/uefi/types.h"

#pragma pack(push, 1)

// The descriptors keep the layout in which a device sends them, so a member's order and width must
// not change; each size is asserted below its struct.
struct EFI_USB_DEVICE_DESCRIPTOR {
  UINT8 Length;
  UINT8 DescriptorType;
  UINT16 BcdUSB;
  UINT8 DeviceClass;
  UINT8 DeviceSubClass;
  UINT8 DeviceProtocol;
  UINT8 MaxPacketSize0;
  UINT16 IdVendor;
  UINT16 IdProduct;
  UINT16 BcdDevice;
  UINT8 StrManufacturer;
  UINT8 StrProduct;
  UINT8 StrSerialNumber;
  UINT8 NumConfigurations;
};
static_assert(sizeof(EFI_USB_DEVICE_DESCRIPTOR) == 18);

struct EFI_USB_INTERFACE_DESCRIPTOR {
  UINT8 Length;
  UINT8 DescriptorType;
  UINT8 InterfaceNumber;
  UINT8 AlternateSetting;
  UINT8 NumEndpoints;
  UINT8 InterfaceClass;
  UINT8 InterfaceSubClass;
  UINT8 InterfaceProtocol;
  UINT8 Interface;
};
static_assert(sizeof(EFI_USB_INTERFACE_DESCRIPTOR) == 9);

struct EFI_USB_ENDPOINT_DESCRIPTOR {
  UINT8 Length;
  UINT8 DescriptorType;
  // Bit 7 gives the direction, set for device to host, and the low four bits the endpoint's
  // number: 0x81 is input endpoint 1.
  UINT8 EndpointAddress;
  UINT8 Attributes;
  UINT16 MaxPacketSize;
  UINT8 Interval;
};
// This is the struct that needs the packing: with the UINT16's usual alignment its 7 bytes would
// be padded to 8.
static_assert(sizeof(EFI_USB_ENDPOINT_DESCRIPTOR) == 7);

#pragma pack(pop)

inline constexpr UINT32 EFI_USB_NOERROR = 0;

using EFI_ASYNC_USB_TRANSFER_CALLBACK = EFI_STATUS (*)(void* Data, UINTN Size, void* Context, UINT32 Result);

// The order of the members is the protocol's binary interface. Those declared void* have no
// signature here, but each must stay to keep the typed ones after it at their offsets.
struct EFI_USB_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;
  using Self = EFI_USB_IO_PROTOCOL;

  void* UsbControlTransfer;
  void* UsbBulkTransfer;
  // IsNew false ends the endpoint's transfer.
  EFI_STATUS(*UsbAsyncInterruptTransfer)
  (Self*, UINT8 Endpoint, BOOLEAN IsNew, UINTN Milliseconds, UINTN Size, EFI_ASYNC_USB_TRANSFER_CALLBACK,
   void* Context);
  void* UsbSyncInterruptTransfer;
  void* UsbIsochronousTransfer;
  void* UsbAsyncIsochronousTransfer;
  EFI_STATUS (*UsbGetDeviceDescriptor)(Self*, EFI_USB_DEVICE_DESCRIPTOR*);
  void* UsbGetConfigDescriptor;
  EFI_STATUS (*UsbGetInterfaceDescriptor)(Self*, EFI_USB_INTERFACE_DESCRIPTOR*);
  // Index counts from 0 and stays below the interface descriptor's NumEndpoints. It is not an
  // endpoint address.
  EFI_STATUS (*UsbGetEndpointDescriptor)(Self*, UINT8 Index, EFI_USB_ENDPOINT_DESCRIPTOR*);
  // The caller frees Text.
  EFI_STATUS (*UsbGetStringDescriptor)(Self*, UINT16 Language, UINT8 Index, CHAR16** Text);
  // The table belongs to the bus driver. Its size is in bytes.
  EFI_STATUS (*UsbGetSupportedLanguages)(Self*, UINT16** Languages, UINT16* TableSize);
  void* UsbPortReset;
};
