#include "board/network/session_frames.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/uefi/network.h"

namespace board {
namespace {

constexpr UINTN kLargestSessionPacket = 1492;
constexpr UINT16 kLargestSegment = kLargestSessionPacket - 40;  // less the IP and TCP headers

constexpr UINTN kIpProtocolOffset = 9;
constexpr UINT8 kIpProtocolTcp = 6;
constexpr UINTN kTcpFlagsOffset = 13;
constexpr UINTN kTcpChecksumOffset = 16;
constexpr UINTN kTcpOptionsOffset = 20;
constexpr UINT8 kTcpSyn = 0x02;
constexpr UINT16 kSegmentSizeOption = 0x0204;  // its kind and its length

constexpr UINTN kArpFormatSize = 6;  // the kinds of address and their sizes
constexpr UINT16 kArpRequest = 1;
constexpr UINT16 kArpReply = 2;

ByteWriter EthernetHeader(const MAC_ADDRESS& Destination, const MAC_ADDRESS& Source, UINT16 Type) {
  ByteWriter Header;
  Header.Write(Destination).Write(Source).U16BigEndian(Type);
  return Header;
}

UINT16 WordAt(ByteSpan Bytes, UINTN Offset) {
  return ByteReader(Bytes.subspan(Offset)).U16BigEndian();
}

void SetWordAt(MutableByteSpan Bytes, UINTN Offset, UINT16 Value) {
  Bytes[Offset] = Value >> 8;
  Bytes[Offset + 1] = Value & 0xFF;
}

// The stack believes that it has all of Ethernet's 1500 bytes, and invites segments that the session cannot carry. It
// states their size in the first option of its SYN.
void LimitSegmentSize(MutableByteSpan Packet) {
  if (Packet.size() <= kIpProtocolOffset || Packet[kIpProtocolOffset] != kIpProtocolTcp)
    return;
  const UINTN IpHeaderSize = (Packet[0] & 0x0F) * sizeof(UINT32);
  if (Packet.size() < IpHeaderSize + kTcpOptionsOffset + sizeof(UINT32))
    return;
  const MutableByteSpan Tcp = Packet.subspan(IpHeaderSize);
  constexpr UINTN kSizeOffset = kTcpOptionsOffset + sizeof(kSegmentSizeOption);
  const UINT16 Invited = WordAt(Tcp, kSizeOffset);
  if (!(Tcp[kTcpFlagsOffset] & kTcpSyn) || WordAt(Tcp, kTcpOptionsOffset) != kSegmentSizeOption ||
      Invited <= kLargestSegment)
    return;
  SetWordAt(Tcp, kSizeOffset, kLargestSegment);
  // The checksum is a complemented sum: it rises by what the field has lost, and the carry comes round.
  const UINT32 Checksum = WordAt(Tcp, kTcpChecksumOffset) + Invited - kLargestSegment;
  SetWordAt(Tcp, kTcpChecksumOffset, static_cast<UINT16>(Checksum + (Checksum >> 16)));
}

}  // namespace

std::vector<UINT8> WrapInSession(const QiroPppoeData& Session, ByteSpan Packet) {
  if (Packet.size() > kLargestSessionPacket)
    return {};
  ByteWriter Writer = EthernetHeader(Session.ServerAddress, Session.ClientAddress, Session.EtherType);
  Writer.U8(Session.VersionAndType).U8(Session.Code).U16(Session.SessionIdBigEndian);
  Writer.U16BigEndian(static_cast<UINT16>(sizeof(Session.PppProtocol) + Packet.size()));
  std::vector<UINT8> Frame = Writer.U16BigEndian(Session.PppProtocol).Bytes(Packet).Take();
  LimitSegmentSize(MutableByteSpan(Frame).last(Packet.size()));
  return Frame;
}

UINTN UnwrapFromSession(const QiroPppoeData& Session, MutableByteSpan Frame) {
  ByteReader Reader(Frame);
  if (Reader.Read<MAC_ADDRESS>() != Session.ClientAddress || Reader.Read<MAC_ADDRESS>() != Session.ServerAddress ||
      Reader.U16BigEndian() != Session.EtherType || Reader.U8() != Session.VersionAndType ||
      Reader.U8() != Session.Code || Reader.U16() != Session.SessionIdBigEndian)
    return 0;
  ByteReader Payload(Reader.Bytes(Reader.U16BigEndian()));
  if (Payload.U16BigEndian() != Session.PppProtocol)
    return 0;
  const ByteSpan Packet = Payload.Rest();
  SetWordAt(Frame, 2 * sizeof(MAC_ADDRESS), kEtherTypeIp4);
  std::copy(Packet.begin(), Packet.end(), Frame.begin() + kEthernetHeaderSize);
  return kEthernetHeaderSize + Packet.size();
}

std::vector<UINT8> AnswerArp(const QiroPppoeData& Session, ByteSpan Packet) {
  ByteReader Reader(Packet);
  const ByteSpan Format = Reader.Bytes(kArpFormatSize);
  const UINT16 Operation = Reader.U16BigEndian();
  const ByteSpan Asker = Reader.Bytes(sizeof(MAC_ADDRESS) + sizeof(EFI_IPv4_ADDRESS));
  Reader.Skip(sizeof(MAC_ADDRESS));
  const ByteSpan Wanted = Reader.Bytes(sizeof(EFI_IPv4_ADDRESS));
  if (!Reader.Ok() || Operation != kArpRequest)
    return {};
  ByteWriter Reply = EthernetHeader(Session.ClientAddress, Session.ServerAddress, kEtherTypeArp);
  return Reply.Bytes(Format).U16BigEndian(kArpReply).Write(Session.ServerAddress).Bytes(Wanted).Bytes(Asker).Take();
}

}  // namespace board
