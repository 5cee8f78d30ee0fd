#include "update/net/ppp/negotiation.h"

#include "update/net/debug.h"

namespace {

using enum PppState;

void ReturnToPhaseOf(PPP_SESSION& Ppp, const PPP_PACKET& Packet) {
  Ppp.Phase = Packet.Protocol == PppProtocol::Ipcp ? PppPhase::Ipcp : PppPhase::Lcp;
}

void StartOver(PPP_SESSION& Ppp, PppState& State, const NEGOTIATION_ACTIONS& Actions) {
  Actions.SendRequest(Ppp);
  State = ReqSent;
}

void OnRequest(PPP_SESSION& Ppp, PppState& State, const PPP_PACKET& Packet, const NEGOTIATION_ACTIONS& Actions) {
  if (State == Opened && EFI_ERROR(Actions.SendRequest(Ppp)))
    return;
  const bool Acknowledged = Actions.CheckRequest(Ppp, Packet);
  if (State == AckRcvd)
    State = Acknowledged ? Opened : AckRcvd;
  else
    State = Acknowledged ? AckSent : ReqSent;
}

void OnAck(PPP_SESSION& Ppp, PppState& State, const NEGOTIATION_ACTIONS& Actions) {
  if (State == ReqSent)
    State = AckRcvd;
  else if (State == AckSent)
    State = Opened;
  else
    StartOver(Ppp, State, Actions);
}

void OnObjection(PPP_SESSION& Ppp, PppState& State, const PPP_PACKET& Packet, const NEGOTIATION_ACTIONS& Actions) {
  if (Packet.Identifier != Ppp.Identifier) {
    ++Ppp.DiscardCount;
    return;
  }
  const auto Check = PppCode{Packet.Code} == PppCode::ConfigureNak ? Actions.CheckNak : Actions.CheckReject;
  if (!Check(Ppp, Packet))
    return;
  Actions.SendRequest(Ppp);
  State = State == AckSent ? AckSent : ReqSent;
}

}  // namespace

bool Negotiate(PPP_SESSION& Ppp, PppState& State, const PPP_PACKET& Packet, const NEGOTIATION_ACTIONS& Actions) {
  switch (PppCode{Packet.Code}) {
    case PppCode::ConfigureRequest: OnRequest(Ppp, State, Packet, Actions); return true;
    case PppCode::ConfigureAck: OnAck(Ppp, State, Actions); return true;
    case PppCode::ConfigureNak:
    case PppCode::ConfigureReject: OnObjection(Ppp, State, Packet, Actions); return true;
    case PppCode::TerminateRequest:
      State = State == Opened ? Stopping : ReqSent;
      LCP_Send_Terminate_Ack(Ppp, Packet);
      return true;
    case PppCode::TerminateAck:
      if (State == Opened)
        StartOver(Ppp, State, Actions);
      else if (State == AckRcvd)
        State = ReqSent;
      return true;
    default: return false;
  }
}

bool AnswerConfigureRequest(PPP_SESSION& Ppp, const PPP_PACKET& Request, ByteSpan NakOptions, ByteSpan RejectOptions) {
  if (!NakOptions.empty()) {
    NetDebug(u"LCP Send NACK Message\n");
    PPP_SendReply(Ppp, Request, PppCode::ConfigureNak, NakOptions);
    return false;
  }
  if (!RejectOptions.empty()) {
    LCP_Send_Config_Reject(Ppp, Request, RejectOptions);
    return false;
  }
  NetDebug(u"LCP Send ACK Message\n");
  return !EFI_ERROR(PPP_SendReply(Ppp, Request, PppCode::ConfigureAck, Request.Data));
}

EFI_STATUS LCP_Send_Config_Reject(PPP_SESSION& Ppp, const PPP_PACKET& Request, ByteSpan Options) {
  return PPP_SendReply(Ppp, Request, PppCode::ConfigureReject, Options);
}

EFI_STATUS LCP_Send_Terminate_Req(PPP_SESSION& Ppp) {
  return PPP_SendRequest(Ppp, PppProtocol::Lcp, PppCode::TerminateRequest, {});
}

EFI_STATUS LCP_Send_Terminate_Ack(PPP_SESSION& Ppp, const PPP_PACKET& Request) {
  ReturnToPhaseOf(Ppp, Request);
  return PPP_SendReply(Ppp, Request, PppCode::TerminateAck, Request.Data);
}

EFI_STATUS LCP_Send_Code_Reject(PPP_SESSION& Ppp, const PPP_PACKET& Rejected) {
  ReturnToPhaseOf(Ppp, Rejected);
  return PPP_SendReply(Ppp, Rejected, PppCode::CodeReject, Rejected.Whole);
}
