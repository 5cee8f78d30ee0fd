#include "update/net/ppp/ipcp.h"

#include "platform/byte_reader.h"
#include "update/net/debug.h"
#include "update/net/ppp/negotiation.h"

namespace {

using enum PppState;

enum IPCP_OPTION : UINT8 { IpAddress = 3, PrimaryDnsAddress = 129, SecondaryDnsAddress = 131 };

// Our own value of an option; null for an unknown option and for one without a whole address.
EFI_IPv4_ADDRESS* FieldOf(IPCP_SERVICE& Ipcp, const PPP_OPTION& Option) {
  if (Option.Value.size() != sizeof(EFI_IPv4_ADDRESS))
    return nullptr;
  switch (Option.Type) {
    case IpAddress: return &Ipcp.LocalAddress;
    case PrimaryDnsAddress: return &Ipcp.PrimaryDns;
    case SecondaryDnsAddress: return &Ipcp.SecondaryDns;
    default: return nullptr;
  }
}

void BringDown(PPP_SESSION& Ppp, PppState State) {
  Ppp.Ipcp.IPCPCurrentState = State;
  Ppp.Lcp.LCPCurrentState = State;
}

bool AcceptPeerOption(IPCP_SERVICE& Ipcp, const PPP_OPTION& Option) {
  EFI_IPv4_ADDRESS* Field = FieldOf(Ipcp, Option);
  if (!Field)
    return false;
  const auto Address = ByteReader(Option.Value).Read<EFI_IPv4_ADDRESS>();
  if (Option.Type == IpAddress) {  // the peer's own
    NetDebugAddress(u"PPPoE NCP_IP_ADDRESS IP = %d.%d.%d.%d\n", Address);
    return true;
  }
  NetDebugAddress(Option.Type == PrimaryDnsAddress ? u"PPPoE NCP_PRIMARY_DNS_ADDRESS IP = %d.%d.%d.%d\n"
                                                   : u"PPPoE NCP_SECONDARY_DNS_ADDRESS IP = %d.%d.%d.%d\n",
                  Address);
  if (Address == EFI_IPv4_ADDRESS{})
    return false;
  *Field = Address;
  return true;
}

bool NCP_Configure_Req_Check(PPP_SESSION& Ppp, const PPP_PACKET& Request) {
  NetDebug(u"NCP_Configure_Req_Check\n");
  ByteWriter Rejects;
  for (const PPP_OPTION& Option : ParsePppOptions(Request.Data)) {
    if (!AcceptPeerOption(Ppp.Ipcp, Option))
      Rejects.Bytes(Option.Whole);
  }
  const bool Acknowledged = AnswerConfigureRequest(Ppp, Request, {}, Rejects.Span());
  Ppp.Ipcp.HasAcceptedPeer |= Acknowledged;
  return Acknowledged;
}

bool NCP_Configure_Nak_Check(PPP_SESSION& Ppp, const PPP_PACKET& Nak) {
  ByteWriter Rejects;
  for (const PPP_OPTION& Option : ParsePppOptions(Nak.Data)) {
    if (EFI_IPv4_ADDRESS* Field = FieldOf(Ppp.Ipcp, Option))
      *Field = ByteReader(Option.Value).Read<EFI_IPv4_ADDRESS>();
    else
      Rejects.Bytes(Option.Whole);
  }
  if (Rejects.Size() > 0)
    LCP_Send_Config_Reject(Ppp, Nak, Rejects.Span());
  return Rejects.Size() == 0;
}

// False when the peer will not give us an address at all.
bool NCP_IP_Configure_Reject_Check(IPCP_SERVICE& Ipcp, const PPP_PACKET& Reject) {
  NetDebug(u"NCP_IP_Configure_Reject_Check\n");
  bool GivesAddress = true;
  for (const PPP_OPTION& Option : ParsePppOptions(Reject.Data)) {
    GivesAddress &= Option.Type != IpAddress;
    Ipcp.RequestPrimaryDns &= Option.Type != PrimaryDnsAddress;
    Ipcp.RequestSecondaryDns &= Option.Type != SecondaryDnsAddress;
  }
  NetDebug(u"[NCP_IP_Configure_Reject_Check] Status = %x\n", GivesAddress ? EFI_SUCCESS : EFI_UNSUPPORTED);
  return GivesAddress;
}

bool OnReject(PPP_SESSION& Ppp, const PPP_PACKET& Reject) {
  if (NCP_IP_Configure_Reject_Check(Ppp.Ipcp, Reject))
    return true;
  if (Ppp.Ipcp.IPCPCurrentState != Opened)
    BringDown(Ppp, Stopped);
  else if (!EFI_ERROR(LCP_Send_Terminate_Req(Ppp)))
    Ppp.Ipcp.IPCPCurrentState = Stopping;
  return false;
}

constexpr NEGOTIATION_ACTIONS kActions{NCP_IP_Send_Config_Req, NCP_Configure_Req_Check, NCP_Configure_Nak_Check,
                                       OnReject};

void WhileStopping(PPP_SESSION& Ppp, const PPP_PACKET& Packet) {
  switch (PppCode{Packet.Code}) {
    case PppCode::ConfigureReject:
      if (NCP_IP_Configure_Reject_Check(Ppp.Ipcp, Packet))
        BringDown(Ppp, Stopped);
      break;
    case PppCode::TerminateRequest:
      LCP_Send_Terminate_Ack(Ppp, Packet);
      BringDown(Ppp, Starting);
      break;
    case PppCode::TerminateAck: BringDown(Ppp, Stopped); break;
    case PppCode::ConfigureRequest:
    case PppCode::ConfigureAck:
    case PppCode::ConfigureNak:
    case PppCode::EchoReply: ++Ppp.DiscardCount; break;
    default: LCP_Send_Code_Reject(Ppp, Packet);
  }
}

}  // namespace

void PPP_NCP_IP_Interpret(PPP_SESSION& Ppp, const PPP_PACKET& Packet) {
  NetDebug(u"PPP NCP IP Interpret\n");
  PppState& State = Ppp.Ipcp.IPCPCurrentState;
  const PppState Before = State;
  if (State == Stopping)
    WhileStopping(Ppp, Packet);
  else if (IsNegotiating(State) && !Negotiate(Ppp, State, Packet, kActions))
    LCP_Send_Code_Reject(Ppp, Packet);

  if (Before != Opened && State == Opened) {
    NetDebug(u"IPCP Current State = OPENED\n");
    Ppp.Ipcp.HasOpened = true;
  }
}

EFI_STATUS NCP_IP_Send_Config_Req(PPP_SESSION& Ppp) {
  NetDebug(u"NCP_IP_Send_Config_Req\n");
  const IPCP_SERVICE& Ipcp = Ppp.Ipcp;
  ByteWriter Options;
  AppendPppOption(Options, IpAddress, BytesOf(Ipcp.LocalAddress));
  if (Ipcp.RequestPrimaryDns)
    AppendPppOption(Options, PrimaryDnsAddress, BytesOf(Ipcp.PrimaryDns));
  if (Ipcp.RequestSecondaryDns)
    AppendPppOption(Options, SecondaryDnsAddress, BytesOf(Ipcp.SecondaryDns));
  return PPP_SendRequest(Ppp, PppProtocol::Ipcp, PppCode::ConfigureRequest, Options.Span());
}
