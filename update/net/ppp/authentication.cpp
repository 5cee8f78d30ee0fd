#include "update/net/ppp/authentication.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "update/net/debug.h"
#include "update/net/ppp/md5.h"

namespace {

enum PAP_CODE : UINT8 { AuthenticateRequest = 1, AuthenticateAck, AuthenticateNak };
enum CHAP_CODE : UINT8 { Challenge = 1, Response, Success, Failure };

void Accept(PPP_SESSION& Ppp) {
  NetDebug(u"Authentication Success\n");
  Ppp.Login.Result = LOGIN_SERVICE::Outcome::Accepted;
  // A peer may challenge again at any time, which must not disturb an address that has been agreed.
  if (Ppp.Ipcp.IPCPCurrentState == PppState::Initial) {
    Ppp.Ipcp.IPCPCurrentState = PppState::ReqSent;
    NetDebug(u"IPCP CurrentState set to REQ_SENT\n");
  }
}

void CHAP_Send_Response(PPP_SESSION& Ppp, const PPP_PACKET& Packet) {
  ByteReader Reader(Packet.Data);
  const ByteSpan Value = Reader.Bytes(Reader.U8());
  const SecretBuffer& Secret = Ppp.Login.Password;
  const SecretBuffer Message(sizeof(Packet.Identifier) + Secret.size() + Value.size());
  if (!Reader.Ok() || !Message)
    return;
  Message[0] = Packet.Identifier;
  std::copy(Value.begin(), Value.end(), std::copy(Secret.begin(), Secret.end(), Message.begin() + 1));

  const MD5_DIGEST Digest = MD5_Calculate(Message);
  const UINT8 DigestSize = sizeof(Digest);
  PPP_Send(Ppp, PppProtocol::Chap, Response, Packet.Identifier, {BytesOf(DigestSize), Digest, Ppp.Login.Name});
}

}  // namespace

EFI_STATUS PAP_Send_Authentication(PPP_SESSION& Ppp) {
  NetDebug(u"PAP Send Authentication\n");
  const LOGIN_SERVICE& Login = Ppp.Login;
  const auto NameLength = static_cast<UINT8>(Login.Name.size());
  const auto PasswordLength = static_cast<UINT8>(Login.Password.size());
  return PPP_Send(Ppp, PppProtocol::Pap, AuthenticateRequest, ++Ppp.Identifier,
                  {BytesOf(NameLength), Login.Name, BytesOf(PasswordLength), Login.Password});
}

void PPP_PAP_Interpret(PPP_SESSION& Ppp, const PPP_PACKET& Packet) {
  NetDebug(u"PPP_PAP_Interpret\n");
  if (Packet.Code == AuthenticateAck)
    Accept(Ppp);
  else if (Packet.Code == AuthenticateNak)
    Ppp.Login.Result = LOGIN_SERVICE::Outcome::Refused;
}

void PPP_CHAP_Interpret(PPP_SESSION& Ppp, const PPP_PACKET& Packet) {
  NetDebug(u"PPP_CHAP_Interpret\n");
  if (Ppp.Lcp.LCPCurrentState != PppState::Opened)
    return;
  if (Packet.Code == Challenge)
    CHAP_Send_Response(Ppp, Packet);
  else if (Packet.Code == Success)
    Accept(Ppp);
  else if (Packet.Code == Failure)
    Ppp.Login.Result = LOGIN_SERVICE::Outcome::Refused;
}
