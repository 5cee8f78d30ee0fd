#include "board/pointer/usb_tablet.h"

#include "platform/byte_reader.h"
#include "platform/uefi/driver_model.h"
#include "platform/uefi/services.h"
#include "platform/uefi/usb.h"

namespace board {
namespace {

using Binding = EFI_DRIVER_BINDING_PROTOCOL;

constexpr UINT16 kQemuVendorId = 0x0627;
constexpr UINT8 kHumanInterfaceClass = 3;
// QEMU's keyboard and mouse have the tablet's ids, but the boot subclass.
constexpr UINT8 kNoSubClass = 0;
constexpr UINTN kPollMilliseconds = 4;

PointerQueue* gQueue;

EFI_STATUS OnReport(void* Data, UINTN Size, void*, UINT32 Result) {
  ByteReader Reader(Data, Result == EFI_USB_NOERROR ? Size : 0);
  const auto Report = Reader.Read<TABLET_REPORT>();
  if (!Reader.Ok() || Report.X >= TABLET_REPORT::kRange || Report.Y >= TABLET_REPORT::kRange)
    return EFI_DEVICE_ERROR;
  const RaisedTpl Exclusive(TPL_NOTIFY);
  gQueue->Add(Report);
  return EFI_SUCCESS;
}

EFI_STATUS SetPolling(EFI_USB_IO_PROTOCOL* Usb, bool On) {
  EFI_USB_ENDPOINT_DESCRIPTOR Endpoint;
  if (EFI_STATUS Status = Usb->UsbGetEndpointDescriptor(Usb, 0, &Endpoint); EFI_ERROR(Status))
    return Status;
  return Usb->UsbAsyncInterruptTransfer(Usb, Endpoint.EndpointAddress, On, kPollMilliseconds, Endpoint.MaxPacketSize,
                                        OnReport, nullptr);
}

EFI_STATUS Supported(Binding*, EFI_HANDLE Controller, const EFI_DEVICE_PATH_PROTOCOL*) {
  auto* Usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(Controller);
  EFI_USB_DEVICE_DESCRIPTOR Device;
  EFI_USB_INTERFACE_DESCRIPTOR Interface;
  const bool IsTablet = Usb && !EFI_ERROR(Usb->UsbGetDeviceDescriptor(Usb, &Device)) &&
                        !EFI_ERROR(Usb->UsbGetInterfaceDescriptor(Usb, &Interface)) &&
                        Device.IdVendor == kQemuVendorId && Interface.InterfaceClass == kHumanInterfaceClass &&
                        Interface.InterfaceSubClass == kNoSubClass;
  return IsTablet ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS Release(Binding* This, EFI_HANDLE Controller) {
  return gBS->CloseProtocol(Controller, &EFI_USB_IO_PROTOCOL::kGuid, This->DriverBindingHandle, Controller);
}

EFI_STATUS Start(Binding* This, EFI_HANDLE Controller, const EFI_DEVICE_PATH_PROTOCOL*) {
  void* Usb;
  if (EFI_STATUS Status = gBS->OpenProtocol(Controller, &EFI_USB_IO_PROTOCOL::kGuid, &Usb, This->DriverBindingHandle,
                                            Controller, EFI_OPEN_PROTOCOL_BY_DRIVER);
      EFI_ERROR(Status))
    return Status;
  const EFI_STATUS Status = SetPolling(static_cast<EFI_USB_IO_PROTOCOL*>(Usb), true);
  if (EFI_ERROR(Status))
    Release(This, Controller);
  return Status;
}

EFI_STATUS Stop(Binding* This, EFI_HANDLE Controller, UINTN, EFI_HANDLE*) {
  SetPolling(HandleProtocol<EFI_USB_IO_PROTOCOL>(Controller), false);
  return Release(This, Controller);
}

Binding gBinding{.Supported = Supported, .Start = Start, .Stop = Stop, .Version = 0x10};

}  // namespace

EFI_STATUS InstallUsbTabletDriver(PointerQueue& Queue) {
  gQueue = &Queue;
  gBinding.ImageHandle = gImageHandle;
  return InstallProtocol(gBinding.DriverBindingHandle, &gBinding);
}

}  // namespace board
