#include "update/net/ppp/lcp.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "update/net/addresses.h"
#include "update/net/debug.h"
#include "update/net/ppp/negotiation.h"

namespace {

using enum PppState;

enum LCP_OPTION : UINT8 {
  MaximumReceiveUnit = 1,
  AsyncControlCharacterMap = 2,
  AuthenticationProtocol = 3,
  MagicNumber = 5,
  ProtocolFieldCompression = 7,
  AddressFieldCompression = 8,
  FrameCheckAlternatives = 9,
};

// The clock may not have moved since the last number was drawn.
UINT32 MagicNumberOtherThan(UINT32 Taken) {
  const UINT32 Drawn = GetRandomFromTime();
  return Drawn != Taken ? Drawn : ~Drawn;
}

void CheckAuthentication(LCP_SERVICE& Lcp, const PPP_OPTION& Option, ByteWriter& Naks) {
  switch (PppProtocol{ByteReader(Option.Value).U16BigEndian()}) {
    case PppProtocol::Chap:
      NetDebug(u"PPP_CHAP_PROTOCOL\n");
      Lcp.PeerWants = PppAuthentication::Chap;
      break;
    case PppProtocol::Pap:
      NetDebug(u"PPP_PAP_PROTOCOL\n");
      Lcp.PeerWants = PppAuthentication::Pap;
      break;
    default:
      AppendPppOption(Naks, Option.Type, ByteWriter().U16BigEndian(static_cast<UINT16>(PppProtocol::Pap)).Span());
  }
}

// Our own number coming back means that the line may be looped.
void CheckMagicNumber(const LCP_SERVICE& Lcp, const PPP_OPTION& Option, ByteWriter& Naks) {
  if (ByteReader(Option.Value).U32BigEndian() == Lcp.MagicNumber)
    AppendPppOption(Naks, Option.Type, ByteWriter().U32BigEndian(MagicNumberOtherThan(Lcp.MagicNumber)).Span());
}

bool LCP_Configure_Req_Check(PPP_SESSION& Ppp, const PPP_PACKET& Request) {
  NetDebug(u"LCP_Configure_Req_Check\n");
  Ppp.Lcp.PeerWants = PppAuthentication::None;
  ByteWriter Naks;
  ByteWriter Rejects;
  for (const PPP_OPTION& Option : ParsePppOptions(Request.Data)) {
    switch (Option.Type) {
      case AuthenticationProtocol: CheckAuthentication(Ppp.Lcp, Option, Naks); break;
      case MagicNumber: CheckMagicNumber(Ppp.Lcp, Option, Naks); break;
      case MaximumReceiveUnit:
      case AsyncControlCharacterMap:
      case ProtocolFieldCompression:
      case AddressFieldCompression:
      case FrameCheckAlternatives: break;
      default: Rejects.Bytes(Option.Whole);
    }
  }
  return AnswerConfigureRequest(Ppp, Request, Naks.Span(), Rejects.Span());
}

bool LCP_Configure_Nak_Check(PPP_SESSION& Ppp, const PPP_PACKET& Nak) {
  for (const PPP_OPTION& Option : ParsePppOptions(Nak.Data)) {
    if (Option.Type == MaximumReceiveUnit && Option.Value.size() == sizeof(UINT16))
      Ppp.Lcp.Mru = std::min(ByteReader(Option.Value).U16BigEndian(), kPppoeMru);
  }
  return true;
}

bool LCP_Configure_Reject_Check(PPP_SESSION& Ppp, const PPP_PACKET& Reject) {
  for (const PPP_OPTION& Option : ParsePppOptions(Reject.Data)) {
    if (Option.Type == MaximumReceiveUnit)
      Ppp.Lcp.Mru.reset();
    else if (Option.Type == MagicNumber)
      Ppp.Lcp.MagicNumber = 0;
  }
  return true;
}

constexpr NEGOTIATION_ACTIONS kActions{LCP_Send_Config_Req, LCP_Configure_Req_Check, LCP_Configure_Nak_Check,
                                       LCP_Configure_Reject_Check};

void LCP_Send_Echo_Reply(PPP_SESSION& Ppp, const PPP_PACKET& Request) {
  NetDebug(u"LCP Send Echo Reply\n");
  ByteReader Data(Request.Data);
  Data.Skip(sizeof(Ppp.Lcp.MagicNumber));
  PPP_SendReply(Ppp, Request, PppCode::EchoReply,
                ByteWriter().U32BigEndian(Ppp.Lcp.MagicNumber).Bytes(Data.Rest()).Span());
}

void WhileNegotiating(PPP_SESSION& Ppp, const PPP_PACKET& Packet) {
  PppState& State = Ppp.Lcp.LCPCurrentState;
  if (Negotiate(Ppp, State, Packet, kActions))
    return;
  switch (PppCode{Packet.Code}) {
    case PppCode::CodeReject:
      if (State != Opened)
        State = Stopped;
      else if (!EFI_ERROR(LCP_Send_Terminate_Req(Ppp)))
        State = Stopping;
      break;
    case PppCode::EchoRequest: LCP_Send_Echo_Reply(Ppp, Packet); break;
    case PppCode::EchoReply:
      if (State != Opened)
        LCP_Send_Code_Reject(Ppp, Packet);
      break;
    case PppCode::DiscardRequest: ++Ppp.DiscardCount; break;
    default: LCP_Send_Code_Reject(Ppp, Packet);
  }
}

void WhileEnding(PPP_SESSION& Ppp, const PPP_PACKET& Packet) {
  PppState& State = Ppp.Lcp.LCPCurrentState;
  switch (PppCode{Packet.Code}) {
    case PppCode::TerminateRequest:
      LCP_Send_Terminate_Ack(Ppp, Packet);
      State = State == Stopping ? Starting : State;
      break;
    case PppCode::TerminateAck:
    case PppCode::CodeReject: State = State == Stopping ? Stopped : Closed; break;
    case PppCode::ConfigureRequest:
    case PppCode::ConfigureAck:
    case PppCode::ConfigureNak:
    case PppCode::ConfigureReject:
    case PppCode::EchoRequest:
    case PppCode::DiscardRequest: ++Ppp.DiscardCount; break;
    default: LCP_Send_Code_Reject(Ppp, Packet);
  }
}

void OnOpened(PPP_SESSION& Ppp) {
  NetDebug(u"Set LCPCurrentState to OPENED\n");
  Ppp.Lcp.HasOpened = true;
  // No login will start IPCP, and the peer's request may be the very next packet.
  if (Ppp.Lcp.PeerWants == PppAuthentication::None && Ppp.Ipcp.IPCPCurrentState == Initial)
    Ppp.Ipcp.IPCPCurrentState = ReqSent;
}

struct LCP_STATE_ROW {
  PppState State;
  const CHAR16* Line;
  void (*Handler)(PPP_SESSION&, const PPP_PACKET&);
};

// A packet in any other state is ignored.
constexpr LCP_STATE_ROW kStateTable[] = {
    {Closing, u"LCP Closing State\n", WhileEnding},
    {Stopping, u"LCP Stopping State\n", WhileEnding},
    {ReqSent, u"LCP Req Sent State\n", WhileNegotiating},
    {AckRcvd, u"LCP Ack Rcvd State\n", WhileNegotiating},
    {AckSent, u"LCP Ack Sent State\n", WhileNegotiating},
    {Opened, u"LCP Open State\nreceived LCP code is %d\n", WhileNegotiating},
};

}  // namespace

void PPP_LCP_Interpret(PPP_SESSION& Ppp, const PPP_PACKET& Packet) {
  const PppState Before = Ppp.Lcp.LCPCurrentState;
  NetDebug(u"LCPCurrentState = %x\nPPP_LCP_Interpret\n", Before);
  for (const LCP_STATE_ROW& Row : kStateTable) {
    if (Row.State == Before) {
      NetDebug(Row.Line, Packet.Code);
      Row.Handler(Ppp, Packet);
    }
  }
  if (Before != Opened && Ppp.Lcp.LCPCurrentState == Opened)
    OnOpened(Ppp);
}

EFI_STATUS LCP_Send_Config_Req(PPP_SESSION& Ppp) {
  NetDebug(u"LCP Send Config Req\n");
  LCP_SERVICE& Lcp = Ppp.Lcp;
  ByteWriter Options;
  if (Lcp.Mru)
    AppendPppOption(Options, MaximumReceiveUnit, ByteWriter().U16BigEndian(*Lcp.Mru).Span());
  if (Lcp.MagicNumber != 0) {
    Lcp.MagicNumber = MagicNumberOtherThan(Lcp.MagicNumber);
    AppendPppOption(Options, MagicNumber, ByteWriter().U32BigEndian(Lcp.MagicNumber).Span());
  }
  return PPP_SendRequest(Ppp, PppProtocol::Lcp, PppCode::ConfigureRequest, Options.Span());
}

EFI_STATUS LCP_Send_Protocol_Reject(PPP_SESSION& Ppp, ByteSpan Payload) {
  ByteReader Rejected(Payload);
  Rejected.Skip(sizeof(PppProtocol) + sizeof(PppCode));
  return PPP_Send(Ppp, PppProtocol::Lcp, static_cast<UINT8>(PppCode::ProtocolReject), Rejected.U8(), {Payload});
}
