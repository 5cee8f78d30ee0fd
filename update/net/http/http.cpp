#include "update/net/http/http.h"

#include "update/net/addresses.h"
#include "update/net/debug.h"
#include "update/net/http/response.h"
#include "update/net/http/text.h"

namespace {

constexpr UINT16 kHttpPort = 80;
constexpr UINTN kLargestIndex = 1 << 20;

EFI_STATUS DeviceHandle(QIRO_HTTP_PROTOCOL*, CardList& Cards) {
  return ListCards(EFI_TCP4_PROTOCOL::kServiceBindingGuid, Cards, u"Locate Handle Buffer = %r\n");
}

EFI_STATUS HTTPInit(QIRO_HTTP_PROTOCOL* This, std::unique_ptr<HTTP_INSTANCE>& Instance,
                    const EFI_IPv4_ADDRESS& StationAddress, const EFI_IPv4_ADDRESS& SubnetMask) {
  NetDebug(u"HTTP Init Start\n");
  Instance = std::make_unique<HTTP_INSTANCE>();
  Instance->ImageHandle = This->ImageHandle;
  Instance->StationAddress = StationAddress;
  Instance->SubnetMask = SubnetMask;
  return EFI_SUCCESS;
}

EFI_STATUS HTTPConnect(QIRO_HTTP_PROTOCOL*, EFI_HANDLE Card, const EFI_IP4_IPCONFIG_DATA* Routes, HTTP_INSTANCE& Http) {
  if (!Card)
    return EFI_ABORTED;
  gNetDeviceHandle = Card;
  EFI_TCP4_ACCESS_POINT AccessPoint{
      .StationAddress = Http.StationAddress,
      .SubnetMask = Http.SubnetMask,
      .RemotePort = kHttpPort,
      .ActiveFlag = true,
  };
  // A name may stand for several servers, of which any may be down.
  std::vector<EFI_IPv4_ADDRESS> Servers = gDnsResolvedAddresses;
  if (Servers.empty())
    Servers.push_back(gDnsResolvedAddress);
  EFI_STATUS Status = EFI_NOT_FOUND;
  for (const EFI_IPv4_ADDRESS& Server : Servers) {
    AccessPoint.RemoteAddress = Server;
    if (!EFI_ERROR(Status = Http.Tcp4pack.Connect(Card, Http.ImageHandle, AccessPoint, Routes)))
      break;
    NetDebugAddress(u"No connection to %d.%d.%d.%d\n", Server);
  }
  return Status;
}

EFI_STATUS GET_Idx(QIRO_HTTP_PROTOCOL*, HTTP_INSTANCE& Http, const CHAR8* Host, const CHAR8* Path) {
  PoolBuffer Text;
  if (const EFI_STATUS Status = HTTP_Fetch(Http, Host, Path, kLargestIndex, Text); EFI_ERROR(Status))
    return Status;
  Http.Index = AnalyzeIdx(AsAsciiText(Text));
  const IDX_DATA& Newest = Http.Index.Records[0];
  NetDebug(u"Version = %04d, ROMPath = %s, Name = %s\n", Newest.Version, Newest.ROMPath, Newest.Name);
  return EFI_SUCCESS;
}

EFI_STATUS HTTP_GET(HTTP_INSTANCE& Http, std::string_view Host, std::string_view Path) {
  std::string Request = "GET ";
  Request.append(Path).append(" HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: ");
  Request.append(Host).append("\r\nConnection: Keep-Alive\r\n\r\n");

  const EFI_STATUS Status = Http.Tcp4pack.Send({reinterpret_cast<UINT8*>(Request.data()), Request.size()});
  NetDebug(u"HttpTransmit Status = %r\n", Status);
  Failed(Status, u"GET Fail\n");
  return Status;
}

}  // namespace

EFI_STATUS HTTP_Fetch(HTTP_INSTANCE& Http, std::string_view Host, std::string_view Path, UINTN LargestBody,
                      PoolBuffer& Body) {
  Http.Fault = HTTP_FAULT::None;
  if (!IsSafeInRequest(Host) || !IsSafeInRequest(Path))
    return EFI_INVALID_PARAMETER;
  EFI_STATUS Status = EFI_NO_RESPONSE;
  // A server may close an idle connection at any time, and we learn it only when the request meets the close.
  for (UINTN Attempt = 0; Attempt < 2 && Status == EFI_NO_RESPONSE; ++Attempt) {
    if (!Http.Tcp4pack.IsOpen() && Failed(Status = Http.Tcp4pack.Reopen(), u"HTTP reconnect fail = %r\n"))
      break;
    if (EFI_ERROR(Status = HTTP_GET(Http, Host, Path))) {
      Http.Tcp4pack.Close();
      if (IsEndedByPeer(Status))
        Status = EFI_NO_RESPONSE;
      continue;
    }
    Status = HTTP_RecieveFile(Http, LargestBody, Body);
  }
  if (EFI_ERROR(Status) && Http.Fault == HTTP_FAULT::None)
    Http.Fault = HTTP_FAULT::NoConnection;
  return Status;
}

QIRO_HTTP_PROTOCOL gHttpProtocol{
    .DeviceHandle = DeviceHandle,
    .StrToIPv4 = StrToIPv4,
    .HTTPInit = HTTPInit,
    .HTTPConnect = HTTPConnect,
    .GET_Idx = GET_Idx,
    .HTTPDisconnect = [](QIRO_HTTP_PROTOCOL*, HTTP_INSTANCE& Http) { return Http.Tcp4pack.Close(); },
};
