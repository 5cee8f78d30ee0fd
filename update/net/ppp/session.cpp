#include "update/net/ppp/session.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "update/net/addresses.h"
#include "update/net/debug.h"
#include "update/net/ppp/authentication.h"
#include "update/net/ppp/ipcp.h"
#include "update/net/ppp/lcp.h"

namespace {

using PacketHandler = void (*)(PPP_SESSION&, const PPP_PACKET&);

PacketHandler HandlerOf(PppProtocol Protocol) {
  switch (Protocol) {
    case PppProtocol::Lcp: return PPP_LCP_Interpret;
    case PppProtocol::Pap: return PPP_PAP_Interpret;
    case PppProtocol::Chap: return PPP_CHAP_Interpret;
    case PppProtocol::Ipcp: return PPP_NCP_IP_Interpret;
    default: return nullptr;
  }
}

}  // namespace

EFI_STATUS PPP_Environment_Init(PPP_SESSION& Ppp, ByteSpan LoginName, ByteSpan Password) {
  NetDebug(u"PPP Environment Init\n");
  Ppp.Lcp.MagicNumber = GetRandomFromTime();
  Ppp.Login = {SecretBuffer::CopyOf(LoginName), SecretBuffer::CopyOf(Password)};
  if (Ppp.Login.Name.size() == LoginName.size() && Ppp.Login.Password.size() == Password.size())
    return EFI_SUCCESS;
  NetDebug(u"EFI OUT OF RESOURCES\n");
  return EFI_OUT_OF_RESOURCES;
}

void PPP_Interpret(PPP_SESSION& Ppp, ByteSpan Payload) {
  ByteReader Reader(Payload);
  const auto Protocol = PppProtocol{Reader.U16BigEndian()};
  if (!Reader.Ok() || CarriesIp(Payload))
    return;
  const PacketHandler Handler = HandlerOf(Protocol);
  if (!Handler)
    LCP_Send_Protocol_Reject(Ppp, Payload);
  else if (const std::optional<PPP_PACKET> Packet = ParsePppPacket(Protocol, Reader.Rest()))
    Handler(Ppp, *Packet);
  else
    ++Ppp.DiscardCount;
}

EFI_STATUS Check_PPP_Output(PPP_SESSION& Ppp) {
  NetDebug(u"Check PPP Output\n");
  if (Ppp.Phase != PppPhase::Lcp && Ppp.Lcp.LCPCurrentState != PppState::Opened)
    return EFI_INVALID_PARAMETER;
  switch (Ppp.Phase) {
    case PppPhase::Lcp: NetDebug(u"PPP LCP Configure Request\n"); return LCP_Send_Config_Req(Ppp);
    case PppPhase::Pap: return PAP_Send_Authentication(Ppp);
    case PppPhase::Ipcp: return NCP_IP_Send_Config_Req(Ppp);
    case PppPhase::Chap: break;  // the peer begins, with its challenge
  }
  return EFI_SUCCESS;
}

EFI_STATUS PPP_Send(PPP_SESSION& Ppp, PppProtocol Protocol, UINT8 Code, UINT8 Identifier,
                    std::initializer_list<ByteSpan> Pieces) {
  const SecretBuffer Packet(kPppoeMru);
  if (!Packet)
    return EFI_OUT_OF_RESOURCES;
  UINT8* End = Packet.data() + kPppHeaderSize;
  for (const ByteSpan Piece : Pieces)
    End = std::copy_n(Piece.begin(), std::min<UINTN>(Piece.size(), Packet.end() - End), End);
  const auto Length = static_cast<UINT16>(End - Packet.data());
  const UINT8 Header[kPppHeaderSize] = {Code, Identifier, static_cast<UINT8>(Length >> 8), static_cast<UINT8>(Length)};
  std::copy_n(Header, sizeof(Header), Packet.data());
  return Ppp.Carrier.SendPppPacket(Protocol, Packet.Span().first(Length));
}

EFI_STATUS PPP_SendRequest(PPP_SESSION& Ppp, PppProtocol Protocol, PppCode Code, ByteSpan Data) {
  return PPP_Send(Ppp, Protocol, static_cast<UINT8>(Code), ++Ppp.Identifier, {Data});
}

EFI_STATUS PPP_SendReply(PPP_SESSION& Ppp, const PPP_PACKET& Request, PppCode Code, ByteSpan Data) {
  return PPP_Send(Ppp, Request.Protocol, static_cast<UINT8>(Code), Request.Identifier, {Data});
}
