#include "update/net/pppoe/frame.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "update/net/debug.h"
#include "update/net/ppp/packet.h"

namespace {

constexpr UINTN kDumpedBytes = 30;

bool BelongsToLogin(const PPPOE_FRAME& Frame) {
  const auto Protocol = PppProtocol{ByteReader(Frame.Payload).U16BigEndian()};
  return Frame.Type == EtherType::PppoeSession && (Protocol == PppProtocol::Pap || Protocol == PppProtocol::Chap);
}

void NoteTag(DISCOVERY_TAGS& Tags, PppoeTag Tag, ByteSpan Value) {
  switch (Tag) {
    case PppoeTag::ServiceName: Tags.ServiceNames.push_back(Value); break;
    case PppoeTag::AcName: Tags.AcName = Value; break;
    case PppoeTag::HostUniq: Tags.HostUniq = Value; break;
    case PppoeTag::AcCookie: Tags.AcCookie = Value; break;
    case PppoeTag::ServiceNameError: Tags.Error = u"Service-Name-Error"; break;
    case PppoeTag::AcSystemError: Tags.Error = u"AC-System-Error"; break;
    case PppoeTag::GenericError: Tags.Error = u"Generic-Error"; break;
    default: break;
  }
}

}  // namespace

bool ParsePppoePacket(ByteSpan Packet, PPPOE_FRAME& Frame) {
  ByteReader Reader(Packet);
  const UINT8 VersionAndType = Reader.U8();
  Frame.Code = PppoeCode{Reader.U8()};
  Frame.SessionId = Reader.U16BigEndian();
  const UINT16 Length = Reader.U16BigEndian();
  if (!Reader.Ok()) {
    NetDebug(u"Receive Discovery Packet Size Error\n");
  } else if (VersionAndType != kPppoeVersionAndType) {
    NetDebug(u"Wrong Type: 0x%x\nPacket is Invalid\n", VersionAndType);
  } else if (Length > Reader.Remaining()) {
    NetDebug(u"Wrong Length: %d\nPacket is Invalid\n", Length);
  } else {
    Frame.Payload = Reader.Bytes(Length);
    return true;
  }
  return false;
}

std::vector<UINT8> BuildFrameHeaders(const PPPOE_FRAME& Frame) {
  ByteWriter Headers;
  Headers.Write(Frame.Destination).Write(Frame.Source).U16BigEndian(static_cast<UINT16>(Frame.Type));
  Headers.U8(kPppoeVersionAndType).Write(Frame.Code).U16BigEndian(Frame.SessionId);
  return Headers.U16BigEndian(static_cast<UINT16>(Frame.Payload.size())).Take();
}

void DebugFrame(const CHAR16* Direction, const PPPOE_FRAME& Frame) {
  // Even the length of a login packet tells something about the password.
  if (BelongsToLogin(Frame))
    return;
  NetDebug(u"%s: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n", Direction, Frame.Type,
           kPppoeVersionAndType, Frame.Code, Frame.SessionId, Frame.Payload.size());
  NetDebugBytes(u"data(first 30 bytes)= ", u"%02x ", Frame.Payload.first(std::min(Frame.Payload.size(), kDumpedBytes)));
}

std::optional<DISCOVERY_TAGS> ParseDiscoveryTags(ByteSpan Payload) {
  DISCOVERY_TAGS Tags;
  for (ByteReader Reader(Payload); !Reader.AtEnd();) {
    const auto Tag = PppoeTag{Reader.U16BigEndian()};
    const ByteSpan Value = Reader.Bytes(Reader.U16BigEndian());
    if (!Reader.Ok() || (Tag == PppoeTag::EndOfList && !Value.empty()))
      return std::nullopt;
    if (Tag == PppoeTag::EndOfList)
      break;
    NoteTag(Tags, Tag, Value);
  }
  return Tags;
}

void AppendDiscoveryTag(ByteWriter& Payload, PppoeTag Tag, ByteSpan Value) {
  Payload.U16BigEndian(static_cast<UINT16>(Tag)).U16BigEndian(static_cast<UINT16>(Value.size())).Bytes(Value);
}
