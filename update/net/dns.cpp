#include "update/net/dns.h"

#include "build_settings.h"
#include "platform/byte_writer.h"
#include "update/net/addresses.h"
#include "update/net/debug.h"
#include "update/net/dns_message.h"

namespace {

constexpr UINT16 kDnsPort = 53;
constexpr UINT8 kTimeToLive = 64;
constexpr UINT64 kWaitSeconds = 10;
constexpr UINT32 kFirstDynamicPort = 49152;
constexpr UINT32 kDynamicPorts = 16384;
constexpr UINTN kPortAttempts = 4;  // a port in use is refused

constexpr CHILD_FAILURE_LINES kChildLines{
    .NoService = u"Locate Udp4 Binding Protocol Fail\n",
    .NoChild = u"Create Udp Instance Fail\n",
    .NotOpened = u"Open Udp Protocol Fail Status = %r\n",
};

EFI_STATUS InitializeInstanceData(DNS_INSTANCE& Dns) {
  NetDebug(u"Initialize UDP4 Instance Data\n");
  EFI_STATUS Status;
  if (Failed(Status = Dns.Transmission.Create(), u"CreateEvent TransmitCallback error, Status = %r\n") ||
      Failed(Status = Dns.Reception.Create(), u"CreateEvent ReceiveCallback error, Status = %r\n"))
    Dns.Udp4.Destroy();
  return Status;
}

EFI_STATUS UDP_Configure(DNS_INSTANCE& Dns) {
  NetDebug(u"Configure UDP4 Instance\n");
  NetDebugAddress(u"SubnetMask = %d.%d.%d.%d \n", Dns.SubnetMask);
  EFI_UDP4_CONFIG_DATA Settings{
      .AcceptBroadcast = true,
      .AllowDuplicatePort = true,
      .TimeToLive = kTimeToLive,
      .StationAddress = Dns.Session.SourceAddress,
      .SubnetMask = Dns.SubnetMask,
      .RemoteAddress = Dns.Session.DestinationAddress,
      .RemotePort = kDnsPort,
  };
  // A port that the stack counts up is one that a forger can guess, so each query takes its own.
  EFI_STATUS Status = EFI_ACCESS_DENIED;
  for (UINTN Attempt = 0; Attempt < kPortAttempts && Status == EFI_ACCESS_DENIED; ++Attempt) {
    Settings.StationPort = static_cast<UINT16>(kFirstDynamicPort + DrawRandom() % kDynamicPorts);
    Status = Dns.Udp4->Configure(Dns.Udp4.Get(), &Settings);
  }
  if (Failed(Status, u"UDP Configure Fail\n"))
    return Status;
  Dns.Udp4->GetModeData(Dns.Udp4.Get(), &Settings, nullptr, nullptr, nullptr);
  Dns.Session.SourcePort = Settings.StationPort;
  NetDebug(u"DNSptr->Udp4CfgData->StationPort=%d\n", Settings.StationPort);
  return EFI_SUCCESS;
}

EFI_STATUS Await(DNS_INSTANCE& Dns, Completion& Operation, EFI_UDP4_COMPLETION_TOKEN& Token, Deadline& Limit) {
  const EFI_STATUS Status = Operation.Await(Token, Limit, [&] { Dns.Udp4->Poll(Dns.Udp4.Get()); });
  if (!Operation.Done())
    Dns.Udp4->Cancel(Dns.Udp4.Get(), &Token);
  return Status;
}

EFI_STATUS UDPTransmit(DNS_INSTANCE& Dns, MutableByteSpan Message) {
  NetDebugBytes(u"DNS TransferData = ", u"%x ", Message);
  const auto Length = static_cast<UINT32>(Message.size());
  EFI_UDP4_TRANSMIT_DATA Data{&Dns.Session, nullptr, Length, 1, {{Length, Message.data()}}};
  Dns.Transmission.Arm(Dns.TransmitToken);
  Dns.TransmitToken.TxData = &Data;
  const EFI_STATUS Status = Dns.Udp4->Transmit(Dns.Udp4.Get(), &Dns.TransmitToken);
  Deadline Limit(kWaitSeconds);
  return EFI_ERROR(Status) ? Status : Await(Dns, Dns.Transmission, Dns.TransmitToken, Limit);
}

// The next datagram that comes to the query's port. FromResolver says whether it came from the resolver's port 53:
// the stack may be looser than its configuration.
EFI_STATUS UDPReceive(DNS_INSTANCE& Dns, Deadline& Limit, ByteWriter& Message, bool& FromResolver) {
  NetDebug(u"DNS Receive\n");
  Dns.Reception.Arm(Dns.ReceiveToken);
  EFI_STATUS Status = Dns.Udp4->Receive(Dns.Udp4.Get(), &Dns.ReceiveToken);
  if (Failed(Status, u"DNSReceive failed: %r\n") ||
      EFI_ERROR(Status = Await(Dns, Dns.Reception, Dns.ReceiveToken, Limit)))
    return Status;

  const EFI_UDP4_RECEIVE_DATA& Data = *Dns.ReceiveToken.RxData;
  FromResolver = Data.UdpSession.SourceAddress == Dns.Session.DestinationAddress &&
                 Data.UdpSession.SourcePort == Dns.Session.DestinationPort;
  for (const EFI_FRAGMENT_DATA& Fragment : std::span(&Data.FragmentTable[0], Data.FragmentCount))
    Message.Bytes({static_cast<const UINT8*>(Fragment.FragmentBuffer), Fragment.FragmentLength});
  gBS->SignalEvent(Data.RecycleSignal);
  NetDebug(u"RxData size = %d\n", Message.Size());
  NetDebugBytes(u"RxData = ", u"%x ", Message.Span());
  return EFI_SUCCESS;
}

// An ICMP error that came back for the query, which the stack reports in place of a datagram.
bool IsIcmpReport(EFI_STATUS Status) {
  return Status == EFI_ICMP_ERROR || Status == EFI_NETWORK_UNREACHABLE || Status == EFI_HOST_UNREACHABLE ||
         Status == EFI_PROTOCOL_UNREACHABLE || Status == EFI_PORT_UNREACHABLE;
}

// Waits, until the time is up, for the answer: datagrams from others, and those that answer no query of ours, are
// dropped, so that neither a stray nor a forged one ends the lookup. So is an ICMP error, which anyone can send too,
// and which a name server that serves only TCP sends for every query.
EFI_STATUS ReceiveAnswer(DNS_INSTANCE& Dns, ByteSpan Query, DNS_ANSWER& Answer) {
  for (Deadline Limit(kWaitSeconds);;) {
    ByteWriter Reply;
    bool FromResolver = false;
    const EFI_STATUS Status = UDPReceive(Dns, Limit, Reply, FromResolver);
    if (IsIcmpReport(Status)) {
      // The stack may refuse the next Receive with it as well, before any wait.
      NetDebug(u"DNS Receive: %r, waiting on\n", Status);
      if (Limit.Expired())
        return EFI_TIMEOUT;
      continue;
    }
    if (Failed(Status, u"DNS Receive Fail: %r\n"))
      return Status;
    if (!FromResolver) {
      NetDebug(u"A datagram from another sender passed over\n");
      continue;
    }
    Answer = DNS_CheckReply(Query, Reply.Span());
    if (Answer.Outcome != DNS_OUTCOME::NotAnAnswer)
      return EFI_SUCCESS;
  }
}

EFI_STATUS StatusOf(DNS_OUTCOME Outcome) {
  switch (Outcome) {
    case DNS_OUTCOME::Addresses: return EFI_SUCCESS;
    case DNS_OUTCOME::NoAddress: return EFI_NOT_FOUND;
    case DNS_OUTCOME::CutShort: return EFI_BUFFER_TOO_SMALL;
    case DNS_OUTCOME::NotAnAnswer:
    case DNS_OUTCOME::Refused: break;
  }
  return EFI_PROTOCOL_ERROR;
}

EFI_STATUS Resolve(DNS_INSTANCE& Dns, const CHAR8* HostName, const CHAR16* IdLine) {
  Dns.TransactionID = static_cast<UINT16>(DrawRandom());
  NetDebug(IdLine, Dns.TransactionID);
  std::vector<UINT8> Query = DNS_BuildQuery(Dns.TransactionID, HostName);
  if (Query.empty() || !Dns.Udp4)
    return EFI_INVALID_PARAMETER;

  DNS_ANSWER Answer;
  EFI_STATUS Status;
  if (Failed(Status = UDPTransmit(Dns, Query), u"DNSTransmit Fail\n") ||
      EFI_ERROR(Status = ReceiveAnswer(Dns, Query, Answer)))
    return Status;
  if (Answer.Outcome != DNS_OUTCOME::Addresses)
    return StatusOf(Answer.Outcome);
  for (const EFI_IPv4_ADDRESS& Address : Answer.Addresses)
    NetDebugAddress(u"RemoteIP = %d.%d.%d.%d\n", Address);
  gDnsResolvedAddress = Answer.Addresses[0];
  gDnsResolvedAddresses = std::move(Answer.Addresses);
  return EFI_SUCCESS;
}

EFI_STATUS DNSDeviceHandle(QIRO_DNS_PROTOCOL*, CardList& Cards) {
  return ListCards(EFI_UDP4_PROTOCOL::kServiceBindingGuid, Cards, u"DNS : Locate Handle Buffer = %r\n");
}

EFI_STATUS DNSInit(QIRO_DNS_PROTOCOL* This, std::unique_ptr<DNS_INSTANCE>& Instance,
                   const EFI_IPv4_ADDRESS& SubnetMask) {
  NetDebug(u"DNS Init Start\n");
  Instance = std::make_unique<DNS_INSTANCE>();
  Instance->ImageHandle = This->ImageHandle;
  Instance->SubnetMask = SubnetMask;
  Instance->Session = {
      .SourceAddress = gDnsStationAddress, .DestinationAddress = gDnsServerAddress, .DestinationPort = kDnsPort};
  return EFI_SUCCESS;
}

EFI_STATUS DNSConnect(QIRO_DNS_PROTOCOL*, EFI_HANDLE Card, const EFI_IP4_IPCONFIG_DATA* Routes, DNS_INSTANCE& Dns) {
  if (!Card)
    return EFI_ABORTED;
  NetDebug(u"DNS Connect start\n");
  gNetDeviceHandle = Card;
  EFI_STATUS Status;
  if (Failed(Status = Dns.Udp4.Create(Card, Dns.ImageHandle, kChildLines), u"Open Udp4 Protocol Fail\n") ||
      Failed(Status = InitializeInstanceData(Dns), u"Initialize UDP4 Instance Data Fail\n") ||
      Failed(Status = UDP_Configure(Dns), u"Configure UDP4 Instance Fail\n"))
    return Status;
  Failed(Status = AddRoutes(Dns.Udp4.Get(), Routes), u"Udp Add Route Fail, Status = %r\nDNS add route table fail\n");
  return Status;
}

EFI_STATUS DNS_GetIPbyName(QIRO_DNS_PROTOCOL*, DNS_INSTANCE& Dns, const CHAR8* HostName) {
  return Resolve(Dns, HostName, u"DNS_GetIPbyName TransactionID = %X\n");
}

EFI_STATUS DNS_GetIdxIPbyName(QIRO_DNS_PROTOCOL*, DNS_INSTANCE& Dns) {
  return Resolve(Dns, kUpdateIndexHost, u"DNS_GetIdxIPbyName TransactionID = %X\n");
}

}  // namespace

QIRO_DNS_PROTOCOL gDnsProtocol{
    .DNSDeviceHandle = DNSDeviceHandle,
    .DNSInit = DNSInit,
    .DNSConnect = DNSConnect,
    .GetIPbyName = DNS_GetIPbyName,
    .GetIdxIPbyName = DNS_GetIdxIPbyName,
};
