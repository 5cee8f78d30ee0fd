#include "update/net/cable.h"

#include "update/net/debug.h"

namespace {

constexpr UINTN kLeaseWaitSeconds = 10;
constexpr UINTN kLeaseCheckMicroseconds = 500'000;

enum DHCP_OPTION : UINT8 { SubnetMask = 1, Router = 3, DomainNameServer = 6, ParameterRequestList = 55 };

constexpr struct {
  EFI_DHCP4_PACKET_OPTION Header{ParameterRequestList, 3};
  UINT8 Wanted[3]{SubnetMask, Router, DomainNameServer};
} kParameterRequest;
constexpr const EFI_DHCP4_PACKET_OPTION* kOptions[] = {&kParameterRequest.Header};

constexpr CHILD_FAILURE_LINES kChildLines{
    .NoService = u"Cable_Init create service child fail -%r!\n",
    .NoChild = u"Cable_Init create service child fail -%r!\n",
    .NotOpened = u"Cable_Init open protocol fail -%r!\n",
};

UINT8 CurrentSecond() {
  EFI_TIME Time{};
  gRT->GetTime(&Time, nullptr);
  return Time.Second;
}

// Counts the real-time clock's seconds, whatever a stall really lasts. The deadline covers a clock that stands still.
EFI_STATUS AwaitLease(const Completion& Exchange) {
  Deadline Limit(2 * kLeaseWaitSeconds);
  UINTN Changes = 0;
  for (UINT8 Second = CurrentSecond(); !Exchange.Done(); gBS->Stall(kLeaseCheckMicroseconds)) {
    const UINT8 Now = CurrentSecond();
    Changes += Now != std::exchange(Second, Now);
    if (Changes > kLeaseWaitSeconds || Limit.Expired())
      return EFI_TIMEOUT;
  }
  return EFI_SUCCESS;
}

EFI_STATUS RunExchange(EFI_DHCP4_PROTOCOL* Dhcp, EFI_DHCP4_CONFIG_DATA Settings, Completion& Exchange) {
  Settings.OptionCount = std::size(kOptions);
  Settings.OptionList = kOptions;
  EFI_STATUS Status;
  if (Failed(Status = Dhcp->Configure(Dhcp, &Settings), u"Cable_Init DHCP configurature fail -%r!\n") ||
      Failed(Status = Exchange.Create(), u"Cable_Init create event fail -%r!\n") ||
      Failed(Status = Dhcp->Start(Dhcp, Exchange.Event()), u"Cable_Init start fail -%r!\n"))
    return Status;
  // An exchange outlives its child, and the card would refuse the next attempt for as long as it ran.
  if (Failed(Status = AwaitLease(Exchange), u"Cable_Init timeout fail -%r!\n"))
    Dhcp->Stop(Dhcp);
  return Status;
}

EFI_STATUS ReadLease(EFI_DHCP4_PROTOCOL* Dhcp, EFI_IP4_IPCONFIG_DATA& Config) {
  EFI_DHCP4_MODE_DATA Mode{};
  if (const EFI_STATUS Status = Dhcp->GetModeData(Dhcp, &Mode); EFI_ERROR(Status))
    return Status;
  if (Mode.State != Dhcp4Bound)
    return EFI_NO_MAPPING;
  auto DefaultRoute = PoolPtr<EFI_IP4_ROUTE_TABLE>::Allocate();
  if (!DefaultRoute)
    return EFI_OUT_OF_RESOURCES;
  DefaultRoute->GatewayAddress = Mode.RouterAddress;
  Config = {Mode.ClientAddress, Mode.SubnetMask, 1, DefaultRoute.release()};

  NetDebug(u"Cable_Init start success:\n");
  for (const EFI_IPv4_ADDRESS& Address : {Mode.ClientAddress, Mode.SubnetMask, Mode.RouterAddress})
    NetDebugAddress(u"    %d.%d.%d.%d\n", Address);
  return EFI_SUCCESS;
}

EFI_STATUS Cable_DeviceHandle(QIRO_CABLE_PROTOCOL*, CardList& Cards) {
  return ListCards(EFI_DHCP4_PROTOCOL::kServiceBindingGuid, Cards, u"Locate Handle Buffer support Ip4 Config2 = %r\n");
}

EFI_STATUS Cable_Init(QIRO_CABLE_PROTOCOL* This, EFI_HANDLE Card, EFI_IP4_IPCONFIG_DATA* Config) {
  if (!This || !Card || !Config) {
    NetDebug(u"Cable_Init invalid parameters!\n");
    return EFI_INVALID_PARAMETER;
  }
  Completion Exchange;
  ServiceChild<EFI_DHCP4_PROTOCOL> Dhcp;
  if (const EFI_STATUS Status = Dhcp.Create(Card, This->ImageHandle, kChildLines); EFI_ERROR(Status))
    return Status;

  EFI_DHCP4_MODE_DATA Mode{};
  Dhcp->GetModeData(Dhcp.Get(), &Mode);
  if (Mode.State == Dhcp4Bound)
    NetDebug(u"Cable_Init DHCP already complete!\n");
  else if (const EFI_STATUS Status = RunExchange(Dhcp.Get(), Mode.ConfigData, Exchange); EFI_ERROR(Status))
    return Status;
  return ReadLease(Dhcp.Get(), *Config);
}

}  // namespace

QIRO_CABLE_PROTOCOL gCableProtocol{
    .DeviceHandle = Cable_DeviceHandle,
    .Start = Cable_Init,
    .Stop = [](QIRO_CABLE_PROTOCOL*) { return EFI_SUCCESS; },
};
