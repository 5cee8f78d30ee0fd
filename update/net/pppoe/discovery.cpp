#include "update/net/pppoe/discovery.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "update/net/debug.h"

namespace {

constexpr UINT8 kServiceName[] = {'B', 'I', 'O', 'S'};
constexpr UINT32 kMostResends = 5;
constexpr UINTN kTagHeaderSize = 4;
constexpr UINTN kLargestCookie = kLargestTagList - 3 * kTagHeaderSize - sizeof(kServiceName) - sizeof(UINT32);

bool SameBytes(ByteSpan First, ByteSpan Second) {
  return std::equal(First.begin(), First.end(), Second.begin(), Second.end());
}

bool IsOurService(ByteSpan Name) {
  return SameBytes(Name, kServiceName);
}

// Writes why a frame is dropped.
template <typename... Types>
bool Drop(const CHAR16* Format, const Types&... Arguments) {
  NetDebug(Format, Arguments...);
  return false;
}

void Send(PPPOE_SERVICE& Service, const MAC_ADDRESS& Destination, PppoeCode Code, UINT16 SessionId, ByteSpan Tags) {
  Service.Link.PPPOE_Send_Frame(
      {Destination, Service.Link.OwnAddress(), EtherType::PppoeDiscovery, Code, SessionId, Tags});
}

ByteWriter RequestTags(PPPOE_SERVICE& Service) {
  ByteWriter Tags;
  AppendDiscoveryTag(Tags, PppoeTag::ServiceName, kServiceName);
  AppendDiscoveryTag(Tags, PppoeTag::HostUniq, BytesOf(++Service.PPPOEHostUniq));
  return Tags;
}

void SendPadi(PPPOE_SERVICE& Service) {
  NetDebug(u"PPPOE PADI\n");
  Send(Service, kBroadcastAddress, PppoeCode::Padi, 0, RequestTags(Service).Span());
}

void SendPadr(PPPOE_SERVICE& Service) {
  NetDebug(u"PPPOE PADR\n");
  ByteWriter Tags = RequestTags(Service);
  if (!Service.ACCookie.empty())
    AppendDiscoveryTag(Tags, PppoeTag::AcCookie, Service.ACCookie);
  Send(Service, Service.ServerAddress, PppoeCode::Padr, 0, Tags.Span());
}

void SendPadt(PPPOE_SERVICE& Service, UINT16 SessionId) {
  NetDebug(u"PPPOE PADT\n");
  Send(Service, Service.ServerAddress, PppoeCode::Padt, SessionId, {});
}

void GiveUp(PPPOE_SERVICE& Service) {
  Service.Error = PppoeError::Discovery;
  PPPOETerminate(Service);
}

bool IsExpected(const PPPOE_SERVICE& Service, const PPPOE_FRAME& Frame, DiscoveryState Wanted) {
  if (Frame.Destination == kBroadcastAddress)
    return Drop(u"%s Destion is broadcast address\n", Frame.Code == PppoeCode::Padt ? u"PADT" : u"PADO");
  if (Service.State != Wanted)
    return Drop(u"State Error: %d\n", Service.State);
  if (Frame.Code != PppoeCode::Pado && Frame.Source != Service.ServerAddress)
    return Drop(u"Packet not from expected server\n");
  return true;
}

bool AnswersLastRequest(const PPPOE_SERVICE& Service, const DISCOVERY_TAGS& Tags) {
  if (!Tags.HostUniq)
    return Drop(u"HaveHostUniq = 0\n");
  if (Tags.HostUniq->size() != sizeof(Service.PPPOEHostUniq))
    return Drop(u"Host-Uniq tag has wrong length: %x\n", Tags.HostUniq->size());
  if (const UINT32 Value = ByteReader(*Tags.HostUniq).U32(); Value != Service.PPPOEHostUniq)
    return Drop(u"HostUniq = %x PPPOEService->PPPOEHostUniq = %x\n", Value, Service.PPPOEHostUniq);
  return true;
}

bool IsAcceptableOffer(const PPPOE_SERVICE& Service, const DISCOVERY_TAGS& Tags) {
  if (!AnswersLastRequest(Service, Tags))
    return false;
  if (!Tags.AcName)
    return Drop(u"ACName == NULL\n");
  if (Tags.Error)
    return Drop(u"ERROR Type\n");
  if (std::none_of(Tags.ServiceNames.begin(), Tags.ServiceNames.end(), IsOurService))
    return Drop(u"CheckPassFlag = %x\n", 0);
  if (!Service.ACName.empty() && !SameBytes(Service.ACName, *Tags.AcName))
    return Drop(u"AC Name different with earlier record\n");
  if (!Service.ACCookie.empty() && !SameBytes(Service.ACCookie, Tags.AcCookie))
    return Drop(u"AC Cookie different with earlier record\n");
  return Tags.AcCookie.size() <= kLargestCookie;
}

void OnOffer(PPPOE_SERVICE& Service, const PPPOE_FRAME& Frame, const DISCOVERY_TAGS& Tags) {
  if (Frame.SessionId != 0)
    return NetDebug(u"PADO with nonzero session id\n");
  if (!IsExpected(Service, Frame, DiscoveryState::PadiSent))
    return;
  Service.ResendCount = 0;
  NetDebug(u"PPPOE Receive PADO\n");
  if (!IsAcceptableOffer(Service, Tags))
    return;
  Service.ServerAddress = Frame.Source;
  Service.ACName.assign(Tags.AcName->begin(), Tags.AcName->end());
  Service.ACCookie.assign(Tags.AcCookie.begin(), Tags.AcCookie.end());
  Service.State = DiscoveryState::PadrSent;
  SendPadr(Service);
}

void OnConfirmation(PPPOE_SERVICE& Service, const PPPOE_FRAME& Frame, const DISCOVERY_TAGS& Tags) {
  if (!IsExpected(Service, Frame, DiscoveryState::PadrSent))
    return;
  Service.ResendCount = 0;
  NetDebug(u"PPPOE Receive PADS\n");
  if (Tags.ServiceNames.size() > 1)
    NetDebug(u"more than one service name received\n");
  if (Tags.ServiceNames.empty() || !AnswersLastRequest(Service, Tags))
    return;
  if (Tags.Error)
    return NetDebug(u"ErrorType: %s\n", Tags.Error);
  if (!IsOurService(Tags.ServiceNames.back())) {
    SendPadt(Service, Frame.SessionId);
    return GiveUp(Service);
  }
  Service.SessionId = Frame.SessionId;
  Service.State = DiscoveryState::Session;
  Service.Ppp.Lcp.LCPCurrentState = PppState::ReqSent;
  // Until PPP is up a PADT must still get through, and it is a discovery frame.
  Failed(Service.Link.Listen(EtherType::Any), u"Mnp Configuration Data Fail = %r\n");
}

void OnTermination(PPPOE_SERVICE& Service, const PPPOE_FRAME& Frame) {
  if (Frame.SessionId == 0)
    return NetDebug(u"PADT with 0 session id\n");
  if (!IsExpected(Service, Frame, DiscoveryState::Session))
    return;
  NetDebug(u"PPPOEReceivePADT\n");
  if (Frame.SessionId == Service.SessionId) {
    Service.State = DiscoveryState::Terminated;
    Service.Error = PppoeError::Discovery;
  }
}

}  // namespace

void BeginDiscovery(PPPOE_SERVICE& Service) {
  Service.State = DiscoveryState::PadiSent;
  Service.Error = PppoeError::None;
  Service.ResendCount = 0;
  SendPadi(Service);
}

void OnDiscoveryFrame(PPPOE_SERVICE& Service, const PPPOE_FRAME& Frame) {
  NetDebug(u"Receive Discovery Session\n");
  const std::optional<DISCOVERY_TAGS> Tags = ParseDiscoveryTags(Frame.Payload);
  if (!Tags)
    return NetDebug(u"Tags is Invalid\n");
  switch (Frame.Code) {
    case PppoeCode::Pado: return OnOffer(Service, Frame, *Tags);
    case PppoeCode::Pads: return OnConfirmation(Service, Frame, *Tags);
    case PppoeCode::Padt: return OnTermination(Service, Frame);
    default: return NetDebug(u"PPPOE Debug Message: unkown packet code 0x%x\n", Frame.Code);
  }
}

void ResendDiscoveryFrame(PPPOE_SERVICE& Service) {
  const bool SeeksOffer = Service.State == DiscoveryState::PadiSent;
  const CHAR16* Name = SeeksOffer ? u"PADI" : u"PADR";
  NetDebug(u"PPPOE Debug Message:Timing State %s\n", Name);
  if (Service.ResendCount++ >= kMostResends) {
    NetDebug(u"PPPOE Debug Message:%s retries exceeded\n", Name);
    return GiveUp(Service);
  }
  NetDebug(u"PPPOE Debug Message:sending %s\n", Name);
  SeeksOffer ? SendPadi(Service) : SendPadr(Service);
}

void PPPOETerminate(PPPOE_SERVICE& Service) {
  NetDebug(u"PPPOETerminate\n");
  if (Service.State == DiscoveryState::Idle)
    return NetDebug(u"PPPOE Current State is IDLE\n");
  if (Service.State == DiscoveryState::Session)
    SendPadt(Service, Service.SessionId);
  Service.State = DiscoveryState::Idle;
  Service.ACName.clear();
  Service.ACCookie.clear();
  NetDebug(u"PPPOEState set to IDLE\n");
}
