// The option negotiation that LCP and IPCP share: the states from Req-Sent to Opened, and the replies of both.
#pragma once

#include "update/net/ppp/session.h"

struct NEGOTIATION_ACTIONS {
  EFI_STATUS (*SendRequest)(PPP_SESSION&);
  // Answers the peer's request, and says whether the answer was an acknowledgement.
  bool (*CheckRequest)(PPP_SESSION&, const PPP_PACKET&);
  // These take in the peer's objections to our last request, and say whether to send a new one.
  bool (*CheckNak)(PPP_SESSION&, const PPP_PACKET&);
  bool (*CheckReject)(PPP_SESSION&, const PPP_PACKET&);
};

constexpr bool IsNegotiating(PppState State) {
  return State >= PppState::ReqSent;
}

// Handles the Configure and Terminate codes. False for any other.
bool Negotiate(PPP_SESSION&, PppState& State, const PPP_PACKET&, const NEGOTIATION_ACTIONS&);

// Sends a Configure-Nak, else a Configure-Reject, else a Configure-Ack. True for the last.
bool AnswerConfigureRequest(PPP_SESSION&, const PPP_PACKET& Request, ByteSpan NakOptions, ByteSpan RejectOptions);

EFI_STATUS LCP_Send_Config_Reject(PPP_SESSION&, const PPP_PACKET& Request, ByteSpan Options);
EFI_STATUS LCP_Send_Terminate_Req(PPP_SESSION&);
EFI_STATUS LCP_Send_Terminate_Ack(PPP_SESSION&, const PPP_PACKET& Request);
EFI_STATUS LCP_Send_Code_Reject(PPP_SESSION&, const PPP_PACKET& Rejected);
