#include "engine/boot/boot_paths.h"

#include <string>

#include "engine/boot/launch.h"
#include "engine/support/handles.h"
#include "engine/support/strings.h"
#include "platform/uefi/files.h"
#include "platform/uefi/usb.h"

namespace {

bool IsSamePartition(const HARDDRIVE_DEVICE_PATH& First, const HARDDRIVE_DEVICE_PATH& Second) {
  return First.PartitionNumber == Second.PartitionNumber && First.SignatureType == Second.SignatureType &&
         std::memcmp(First.Signature, Second.Signature, sizeof(First.Signature)) == 0;
}

template <typename Field>
bool Matches(Field Wanted, Field Actual) {
  return Wanted == static_cast<Field>(~Field{0}) || Wanted == Actual;
}

bool IsOfClass(const USB_CLASS_DEVICE_PATH& Wanted, const EFI_USB_DEVICE_DESCRIPTOR& Device) {
  return Matches(Wanted.VendorId, Device.IdVendor) && Matches(Wanted.ProductId, Device.IdProduct) &&
         Matches(Wanted.DeviceClass, Device.DeviceClass) && Matches(Wanted.DeviceSubClass, Device.DeviceSubClass) &&
         Matches(Wanted.DeviceProtocol, Device.DeviceProtocol);
}

// The node need not terminate it.
std::u16string SerialNumberOf(const USB_WWID_DEVICE_PATH& Node) {
  std::u16string Serial((Node.Header.Length - sizeof(Node)) / sizeof(CHAR16), u'\0');
  std::memcpy(Serial.data(), &Node + 1, Serial.size() * sizeof(CHAR16));
  return Serial.substr(0, Serial.find(u'\0'));
}

PoolString SerialNumberOf(EFI_USB_IO_PROTOCOL& Usb, const EFI_USB_DEVICE_DESCRIPTOR& Device) {
  UINT16* Languages = nullptr;
  UINT16 TableSize = 0;
  PoolString Serial;
  if (Device.StrSerialNumber != 0 && !EFI_ERROR(Usb.UsbGetSupportedLanguages(&Usb, &Languages, &TableSize)) &&
      TableSize != 0)
    Usb.UsbGetStringDescriptor(&Usb, Languages[0], Device.StrSerialNumber, Serial.Receive());
  return Serial;
}

bool IsWantedUsbDevice(const EFI_DEVICE_PATH_PROTOCOL& Node, EFI_HANDLE Handle) {
  auto* Usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(Handle);
  EFI_USB_DEVICE_DESCRIPTOR Device = {};
  if (Usb == nullptr || EFI_ERROR(Usb->UsbGetDeviceDescriptor(Usb, &Device)))
    return false;
  if (const auto* Class = Node.As<USB_CLASS_DEVICE_PATH>())
    return IsOfClass(*Class, Device);
  const auto* Wwid = Node.As<USB_WWID_DEVICE_PATH>();
  return Wwid != nullptr && Wwid->VendorId == Device.IdVendor && Wwid->ProductId == Device.IdProduct &&
         SerialNumberOf(*Wwid) == TextView(SerialNumberOf(*Usb, Device).get());
}

bool HasLoadableBootFile(EFI_HANDLE Volume) {
  EFI_HANDLE Image = nullptr;
  if (HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Volume) == nullptr ||
      EFI_ERROR(LoadBootImage(FilePathDevicePath(Volume, kDefaultBootFile).get(), Image)))
    return false;
  gBS->UnloadImage(Image);
  return true;
}

}  // namespace

DevicePathPtr ExpandHardDriveDevicePath(const EFI_DEVICE_PATH_PROTOCOL* ShortPath) {
  const auto* Wanted = ShortPath->As<HARDDRIVE_DEVICE_PATH>();
  if (Wanted == nullptr)
    return nullptr;
  for (EFI_HANDLE Handle : HandleList(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
    const auto* Blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Handle);
    const EFI_DEVICE_PATH_PROTOCOL* Last = LastDevicePathNode(DevicePathOfHandle(Handle));
    if (Blocks == nullptr || !Blocks->Media->LogicalPartition || Last == nullptr)
      continue;
    if (const auto* Partition = Last->As<HARDDRIVE_DEVICE_PATH>();
        Partition != nullptr && IsSamePartition(*Partition, *Wanted))
      return AppendDevicePathAlloc(DevicePathOfHandle(Handle), ShortPath->Next());
  }
  return nullptr;
}

EFI_HANDLE LoadImageFromUsbClassPath(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  if (Path->As<USB_CLASS_DEVICE_PATH>() == nullptr && Path->As<USB_WWID_DEVICE_PATH>() == nullptr)
    return nullptr;
  for (EFI_HANDLE Device : HandleList(EFI_USB_IO_PROTOCOL::kGuid)) {
    if (!IsWantedUsbDevice(*Path, Device))
      continue;
    // Disk I/O is held on behalf of each partition, or of the device itself when it has none.
    for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& Opener : ProtocolOpeners(Device, EFI_DISK_IO_PROTOCOL::kGuid)) {
      if (HasLoadableBootFile(Opener.ControllerHandle))
        return Opener.ControllerHandle;
    }
  }
  return nullptr;
}

EFI_STATUS LoadBootImage(const EFI_DEVICE_PATH_PROTOCOL* Path, EFI_HANDLE& Image) {
  Image = nullptr;
  const EFI_STATUS Status = gBS->LoadImage(true, gImageHandle, Path, nullptr, 0, &Image);
  // An image that may not be started is loaded all the same.
  if (Status == EFI_SECURITY_VIOLATION && Image != nullptr)
    gBS->UnloadImage(Image);
  if (EFI_ERROR(Status))
    Image = nullptr;
  return Status;
}
