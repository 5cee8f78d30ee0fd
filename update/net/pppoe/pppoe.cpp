#include "update/net/pppoe/pppoe.h"

#include <algorithm>

#include "platform/hardware.h"
#include "update/net/debug.h"
#include "update/net/pppoe/discovery.h"

namespace {

constexpr UINT64 kTimerPeriod = 500 * kTimerUnitsPerMillisecond;
constexpr UINT64 kDiscoverySeconds = 10;
constexpr UINT64 kPhaseSeconds = 10;
constexpr UINT16 kDelayPort = 0xEB;
constexpr UINTN kDelayReads = 10;

void OnSessionFrame(PPPOE_SERVICE& Service, const PPPOE_FRAME& Frame) {
  NetDebug(u"Receive Session Phase\n");
  if (Frame.Code != PppoeCode::SessionData)
    NetDebug(u"Session stage packet with non-0 code\n");
  else if (Service.State != DiscoveryState::Session || Frame.SessionId != Service.SessionId)
    NetDebug(u"Session id is no match\n");
  else if (Frame.Source != Service.ServerAddress)
    NetDebug(u"Packet not from expected server\n");
  else if (Frame.Destination != Service.Link.OwnAddress())
    NetDebug(u"Packet is not directly for us\n");
  else
    PPP_Interpret(Service.Ppp, Frame.Payload);
}

void OnFrame(void* Context, const PPPOE_FRAME& Frame) {
  auto& Service = *static_cast<PPPOE_SERVICE*>(Context);
  // A whole download can pass here. It is the platform's business, and too much to log.
  if (Frame.Type == EtherType::PppoeSession && CarriesIp(Frame.Payload))
    return;
  DebugFrame(u"Receive_PPPOE_Frame", Frame);
  if (Frame.Type == EtherType::PppoeDiscovery)
    OnDiscoveryFrame(Service, Frame);
  else
    OnSessionFrame(Service, Frame);
}

void PPPOE_TimerCallback(EFI_EVENT, void* Context) {
  auto& Service = *static_cast<PPPOE_SERVICE*>(Context);
  if (Service.State == DiscoveryState::PadiSent || Service.State == DiscoveryState::PadrSent)
    ResendDiscoveryFrame(Service);
  else if (Service.State != DiscoveryState::Session)
    NetDebug(u"PPPOE Debug Message:strange state %d\n", Service.State);
  else if (IsDown(Service.Ppp.Ipcp.IPCPCurrentState))
    Service.Error = PppoeError::Ipcp;
  else if (IsDown(Service.Ppp.Lcp.LCPCurrentState))
    Service.Error = PppoeError::Lcp;
}

// False when an error comes first, or the time runs out. The notifications do the work meanwhile.
template <typename Condition>
bool WaitUntil(const PPPOE_SERVICE& Service, UINT64 Seconds, Condition Reached) {
  for (Deadline Limit(Seconds); !Reached();) {
    if (Service.Error != PppoeError::None || Limit.Expired())
      return false;
    for (UINTN Read = 0; Read < kDelayReads; ++Read)
      IoRead8(kDelayPort);
  }
  return true;
}

void BeginPhase(PPP_SESSION& Ppp, PppPhase Phase, const CHAR16* Name) {
  NetDebug(u"!!PPP %s Configure Request!!\n", Name);
  const RaisedTpl Exclusive(TPL_CALLBACK);
  Ppp.Phase = Phase;
  Check_PPP_Output(Ppp);
}

bool FailPhase(PPPOE_SERVICE& Service, PppoeError Error, const CHAR16* Name) {
  Service.Error = Error;
  NetDebug(u"%s_FAIL\n", Name);
  return false;
}

bool OpenLink(PPPOE_SERVICE& Service) {
  BeginPhase(Service.Ppp, PppPhase::Lcp, u"LCP");
  return WaitUntil(Service, kPhaseSeconds, [&] { return Service.Ppp.Lcp.HasOpened; }) ||
         FailPhase(Service, PppoeError::Lcp, u"LCP");
}

bool LogIn(PPPOE_SERVICE& Service) {
  PPP_SESSION& Ppp = Service.Ppp;
  if (Ppp.Lcp.PeerWants == PppAuthentication::None)
    return true;
  const bool Chap = Ppp.Lcp.PeerWants == PppAuthentication::Chap;
  const CHAR16* Name = Chap ? u"CHAP" : u"PAP";
  BeginPhase(Ppp, Chap ? PppPhase::Chap : PppPhase::Pap, Name);
  WaitUntil(Service, kPhaseSeconds, [&] { return Ppp.Login.Result != LOGIN_SERVICE::Outcome::Pending; });
  return Ppp.Login.Result == LOGIN_SERVICE::Outcome::Accepted ||
         FailPhase(Service, Chap ? PppoeError::Chap : PppoeError::Pap, Name);
}

// The peer's request goes first, because it shows that the peer is ready for ours.
bool AgreeAddress(PPPOE_SERVICE& Service) {
  const IPCP_SERVICE& Ipcp = Service.Ppp.Ipcp;
  if (WaitUntil(Service, kPhaseSeconds, [&] { return Ipcp.HasAcceptedPeer; })) {
    BeginPhase(Service.Ppp, PppPhase::Ipcp, u"IPCP");
    if (WaitUntil(Service, kPhaseSeconds, [&] { return Ipcp.HasOpened; }))
      return true;
  }
  return FailPhase(Service, PppoeError::Ipcp, u"IPCP");
}

EFI_STATUS PPPOE_InstallPppoeData(PPPOE_SERVICE& Service) {
  static QiroPppoeData OwnRecord;
  auto* Record = LocateProtocol<QiroPppoeData>();
  if (!Record) {
    Record = &OwnRecord;
    const EFI_STATUS Status = InstallProtocol(Service.ImageHandle, Record);
    NetDebug(u"QiroPppoeData InstallProtocolInterface Status=%r\n", Status);
    if (EFI_ERROR(Status))
      return Status;
  }
  const RaisedTpl Exclusive(TPL_CALLBACK);
  *Record = {
      .Active = true,
      .ClientAddress = Service.Link.OwnAddress(),
      .ServerAddress = Service.ServerAddress,
      .EtherType = static_cast<UINT16>(EtherType::PppoeSession),
      .VersionAndType = kPppoeVersionAndType,
      .Code = static_cast<UINT8>(PppoeCode::SessionData),
      .SessionIdBigEndian = __builtin_bswap16(Service.SessionId),
      .PppProtocol = static_cast<UINT16>(PppProtocol::Ip),
  };
  Service.Published = true;
  NetDebugBytes(u"IpConfigPtr->ClientAddress =", u" %X", Record->ClientAddress.Bytes);
  NetDebugBytes(u"IpConfigPtr->ServerAddress =", u" %X", Record->ServerAddress.Bytes);
  return EFI_SUCCESS;
}

ByteSpan CredentialOf(std::span<const CHAR8> Field) {
  return BytesOfElements(Field.first(std::find(Field.begin(), Field.end(), '\0') - Field.begin()));
}

EFI_STATUS DeviceHandle(QIRO_PPPOE_PROTOCOL*, CardList& Cards) {
  return ListCards(EFI_MANAGED_NETWORK_PROTOCOL::kServiceBindingGuid, Cards, u"Error: Locate Handle Buffer = %r\n");
}

EFI_STATUS PPPOEInit(QIRO_PPPOE_PROTOCOL* This, EFI_HANDLE Card, std::unique_ptr<PPPOE_SERVICE>& Holder,
                     const PPPOE_CONFIG& Config) {
  NetDebug(u"PPPOE Start\n");
  Holder.reset();
  if (!Card)
    return EFI_ABORTED;
  const ByteSpan Name = CredentialOf(Config.Login_Name);
  const ByteSpan Password = CredentialOf(Config.Login_Password);
  if (Name.size() > kLongestPppoeCredential || Password.size() > kLongestPppoeCredential)
    return EFI_INVALID_PARAMETER;

  auto Service = std::make_unique<PPPOE_SERVICE>();
  Service->ImageHandle = This->ImageHandle;
  Service->Ppp.Ipcp.PrimaryDns = Config.PrimaryDns;
  Service->Ppp.Ipcp.SecondaryDns = Config.SecondaryDns;
  EFI_STATUS Status;
  if (Failed(Status = Service->Link.Open(Card, This->ImageHandle), u"PPPOE Environment Init Fail = %r\n") ||
      Failed(Status = PPP_Environment_Init(Service->Ppp, Name, Password), u"PPP Environment Init Fail = %r\n") ||
      Failed(Status = CreateTimerEvent(Service->Timer.Holder(), PPPOE_TimerCallback, Service.get(), TimerPeriodic,
                                       kTimerPeriod),
             u"Init create Callback event = %r\n"))
    return Status;
  NetDebug(u"PPPOE Environment Success\n");
  Holder = std::move(Service);
  return EFI_SUCCESS;
}

EFI_STATUS Discovery(QIRO_PPPOE_PROTOCOL*, PPPOE_SERVICE& Service) {
  NetDebug(u"PPPOE Discovery Phase\n");
  {
    const RaisedTpl Exclusive(TPL_CALLBACK);
    if (const EFI_STATUS Status = Service.Link.StartReceiving(OnFrame, &Service); EFI_ERROR(Status))
      return Status;
    BeginDiscovery(Service);
  }
  // Every offer restarts the resends, even a refused one, so the whole exchange needs a limit of its own.
  if (WaitUntil(Service, kDiscoverySeconds, [&] { return Service.State == DiscoveryState::Session; }))
    return EFI_SUCCESS;
  NetDebug(u"Discovery fail\n");
  const RaisedTpl Exclusive(TPL_CALLBACK);
  PPPOETerminate(Service);
  return EFI_UNSUPPORTED;
}

EFI_STATUS Session(QIRO_PPPOE_PROTOCOL*, PPPOE_SERVICE& Service, EFI_IPv4_ADDRESS& LocalAddress,
                   EFI_IPv4_ADDRESS& DnsAddress) {
  NetDebug(u"PPPOE Session Phase start\n");
  if (Service.State != DiscoveryState::Session)
    return EFI_NOT_READY;
  if (!OpenLink(Service))
    return EFI_UNSUPPORTED;
  if (!LogIn(Service))
    return EFI_INVALID_PARAMETER;
  if (!AgreeAddress(Service))
    return EFI_UNSUPPORTED;

  Failed(Service.Link.Listen(EtherType::PppoeSession), u"Mnp Configuration Data Fail = %r\n");
  LocalAddress = Service.Ppp.Ipcp.LocalAddress;
  DnsAddress = Service.Ppp.Ipcp.PrimaryDns;
  NetDebug(u"!!PPP Connect IpConfig!!\n");
  const EFI_STATUS Status = PPPOE_InstallPppoeData(Service);
  Failed(Status, u"Init_MnpConfig = %r\n");
  return Status;
}

EFI_STATUS PPPOE_Stop(QIRO_PPPOE_PROTOCOL*, PPPOE_SERVICE& Service) {
  NetDebug(u"PPPOE_Stop start\n");
  const RaisedTpl Exclusive(TPL_CALLBACK);
  if (auto* Record = LocateProtocol<QiroPppoeData>(); Record && std::exchange(Service.Published, false))
    Record->Active = false;
  const EFI_STATUS Status = Service.Link.Listen(EtherType::PppoeDiscovery);
  Failed(Status, u"Change Discovery Mode = %r\n");
  NetDebug(u"PPPOE Stop\n");
  PPPOETerminate(Service);
  Service.Link.StopReceiving();
  CloseEventAndClear(Service.Timer.Holder());
  Service.Ppp.Login = {};
  return Status;
}

}  // namespace

PPPOE_SERVICE::~PPPOE_SERVICE() {
  if (Timer.Get())
    PPPOE_Stop(&gPppoeProtocol, *this);
}

EFI_STATUS PPPOE_SERVICE::SendPppPacket(PppProtocol Protocol, ByteSpan Packet) {
  const SecretBuffer Payload(sizeof(Protocol) + Packet.size());
  if (!Payload)
    return EFI_OUT_OF_RESOURCES;
  *Payload.As<UINT16>() = __builtin_bswap16(static_cast<UINT16>(Protocol));
  std::copy(Packet.begin(), Packet.end(), Payload.begin() + sizeof(Protocol));
  return Link.PPPOE_Send_Frame(
      {ServerAddress, Link.OwnAddress(), EtherType::PppoeSession, PppoeCode::SessionData, SessionId, Payload});
}

QIRO_PPPOE_PROTOCOL gPppoeProtocol{
    .DeviceHandle = DeviceHandle,
    .PPPOEInit = PPPOEInit,
    .Discovery = Discovery,
    .Session = Session,
    .Stop = PPPOE_Stop,
};
