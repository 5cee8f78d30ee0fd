// The PPP link inside a PPPoE session. This side only ever logs in and asks for an address.
//
// Packets arrive at TPL_CALLBACK and change the records, so other code raises to that level before it touches them.
#pragma once

#include <initializer_list>

#include "platform/memory.h"
#include "platform/uefi/network.h"
#include "update/net/ppp/packet.h"

enum class PppState : UINT8 {
  Initial,
  Starting,
  Closed,
  Stopped,
  Closing,
  Stopping,
  ReqSent,
  AckRcvd,
  AckSent,
  Opened
};

constexpr bool IsDown(PppState State) {
  return State == PppState::Starting || State == PppState::Closed || State == PppState::Stopped;
}

enum class PppPhase : UINT8 { Lcp = 1, Pap, Chap, Ipcp };
enum class PppAuthentication : UINT8 { None, Chap, Pap };

// Takes the packets to the peer.
class PppCarrier {
 public:
  virtual EFI_STATUS SendPppPacket(PppProtocol, ByteSpan Packet) = 0;

 protected:
  ~PppCarrier() = default;
};

struct LCP_SERVICE {
  PppState LCPCurrentState = PppState::Initial;
  std::optional<UINT16> Mru = kPppoeMru;  // none once the peer has rejected the option
  UINT32 MagicNumber = 0;                 // 0 once the peer has rejected the option
  PppAuthentication PeerWants = PppAuthentication::None;
  bool HasOpened = false;
};

struct LOGIN_SERVICE {
  enum class Outcome : UINT8 { Pending, Accepted, Refused };

  SecretBuffer Name;
  SecretBuffer Password;
  Outcome Result = Outcome::Pending;
};

struct IPCP_SERVICE {
  PppState IPCPCurrentState = PppState::Initial;
  bool RequestPrimaryDns = true;
  bool RequestSecondaryDns = true;
  EFI_IPv4_ADDRESS LocalAddress{};
  EFI_IPv4_ADDRESS PrimaryDns{};
  EFI_IPv4_ADDRESS SecondaryDns{};
  bool HasAcceptedPeer = false;
  bool HasOpened = false;
};

// The Has flags and the login's result are latched, because the peer's next packet can move a state on before a waiter
// has seen it.
struct PPP_SESSION {
  PppCarrier& Carrier;
  PppPhase Phase = PppPhase::Lcp;
  UINT8 Identifier = 0;  // of the last request sent
  UINTN DiscardCount = 0;
  LCP_SERVICE Lcp;
  LOGIN_SERVICE Login;
  IPCP_SERVICE Ipcp;
};

EFI_STATUS PPP_Environment_Init(PPP_SESSION&, ByteSpan LoginName, ByteSpan Password);

// Takes the payload of a session frame: the protocol field and what follows it.
void PPP_Interpret(PPP_SESSION&, ByteSpan Payload);

// Sends the request that begins the current phase.
EFI_STATUS Check_PPP_Output(PPP_SESSION&);

// The data is the pieces in order, cut to what a packet can hold.
EFI_STATUS PPP_Send(PPP_SESSION&, PppProtocol, UINT8 Code, UINT8 Identifier, std::initializer_list<ByteSpan> Pieces);
EFI_STATUS PPP_SendRequest(PPP_SESSION&, PppProtocol, PppCode, ByteSpan Data);
EFI_STATUS PPP_SendReply(PPP_SESSION&, const PPP_PACKET& Request, PppCode, ByteSpan Data);
