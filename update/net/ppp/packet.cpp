#include "update/net/ppp/packet.h"

#include "platform/byte_reader.h"

namespace {

constexpr UINTN kOptionHeaderSize = 2;

}  // namespace

std::optional<PPP_PACKET> ParsePppPacket(PppProtocol Protocol, ByteSpan Bytes) {
  ByteReader Reader(Bytes);
  const UINT8 Code = Reader.U8();
  const UINT8 Identifier = Reader.U8();
  const UINT16 Length = Reader.U16BigEndian();
  if (Length < kPppHeaderSize || Length > Bytes.size() || Length > kPppoeMru)
    return std::nullopt;
  return PPP_PACKET{Protocol, Code, Identifier, Reader.Bytes(Length - kPppHeaderSize), Bytes.first(Length)};
}

std::vector<PPP_OPTION> ParsePppOptions(ByteSpan Data) {
  std::vector<PPP_OPTION> Options;
  while (Data.size() >= kOptionHeaderSize && Data[1] >= kOptionHeaderSize && Data[1] <= Data.size()) {
    const ByteSpan Whole = Data.first(Data[1]);
    Options.push_back({Whole[0], Whole.subspan(kOptionHeaderSize), Whole});
    Data = Data.subspan(Whole.size());
  }
  return Options;
}

void AppendPppOption(ByteWriter& Options, UINT8 Type, ByteSpan Value) {
  Options.U8(Type).U8(static_cast<UINT8>(kOptionHeaderSize + Value.size())).Bytes(Value);
}

bool CarriesIp(ByteSpan Payload) {
  return PppProtocol{ByteReader(Payload).U8()} == PppProtocol::Ip ||
         PppProtocol{ByteReader(Payload).U16BigEndian()} == PppProtocol::Ip;
}
