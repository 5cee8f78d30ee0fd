#include "update/internet/network_interfaces.h"

namespace {

template <typename Protocol>
EFI_STATUS Publish(EFI_HANDLE& Handle, Protocol& Interface, Protocol*& Opened) {
  if (const EFI_STATUS Status = InstallProtocol(Handle, &Interface); EFI_ERROR(Status))
    return Status;
  return gBS->OpenProtocol(Handle, &Protocol::kGuid, reinterpret_cast<void**>(&Opened), gImageHandle, Handle,
                           EFI_OPEN_PROTOCOL_BY_DRIVER);
}

template <typename... Protocols>
void Withdraw(EFI_HANDLE Handle, Protocols&... Interfaces) {
  (gBS->CloseProtocol(Handle, &Protocols::kGuid, gImageHandle, Handle), ...);
  (UninstallProtocol(Handle, &Interfaces), ...);
}

}  // namespace

EFI_STATUS NetworkInterfaces::InstallNetworkProtocols() {
  EFI_STATUS Status;
  if (EFI_ERROR(Status = Publish(mHandle, gDnsProtocol, Dns)) ||
      EFI_ERROR(Status = Publish(mHandle, gHttpProtocol, Http)) ||
      EFI_ERROR(Status = Publish(mHandle, gPppoeProtocol, Pppoe)) ||
      EFI_ERROR(Status = Publish(mHandle, gCableProtocol, Cable)) ||
      EFI_ERROR(Status = Publish(mHandle, gDownloadProtocol, Download)))
    return Status;
  Dns->ImageHandle = Http->ImageHandle = Pppoe->ImageHandle = Cable->ImageHandle = gImageHandle;
  Dns->Handle = Http->Handle = Pppoe->Handle = mHandle;
  return EFI_SUCCESS;
}

NetworkInterfaces::~NetworkInterfaces() {
  if (!mHandle)
    return;
  gHttpProtocol.HttpSession = gDownloadProtocol.HttpSession = nullptr;
  Withdraw(mHandle, gDnsProtocol, gHttpProtocol, gPppoeProtocol, gCableProtocol, gDownloadProtocol);
}
