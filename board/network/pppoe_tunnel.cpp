#include "board/network/pppoe_tunnel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "board/network/session_frames.h"
#include "platform/byte_reader.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

using Snp = EFI_SIMPLE_NETWORK_PROTOCOL;

// A frame that went out in place of the caller's. Without bytes nothing went out, and the caller's is free already.
struct SUBSTITUTE {
  void* CallerBuffer;
  std::vector<UINT8> Frame;
};

struct TUNNEL {
  Snp* Card;
  Snp Driver;  // the card's members as they were
  std::vector<SUBSTITUTE> InFlight;
  std::vector<UINT8> ArpReply;  // not yet received
};

std::vector<std::unique_ptr<TUNNEL>> gTunnels;

TUNNEL& TunnelOf(const Snp* Card) {
  return **std::find_if(gTunnels.begin(), gTunnels.end(), [Card](const auto& Each) { return Each->Card == Card; });
}

const QiroPppoeData* SessionOn(const Snp* Card) {
  const auto* Session = LocateProtocol<QiroPppoeData>();
  const auto Address = ByteReader(BytesOf(Card->Mode->CurrentAddress)).Read<MAC_ADDRESS>();
  return Session && Session->Active && Session->ClientAddress == Address ? Session : nullptr;
}

// Gives the receiver whichever of the header's fields it asked for.
void ReportHeader(ByteSpan Frame, EFI_MAC_ADDRESS* Source, EFI_MAC_ADDRESS* Destination, UINT16* Type) {
  ByteReader Header(Frame);
  for (EFI_MAC_ADDRESS* Wanted : {Destination, Source}) {
    const ByteSpan Address = Header.Bytes(sizeof(MAC_ADDRESS));
    if (Wanted)
      std::copy(Address.begin(), Address.end(), Wanted->Addr);
  }
  if (Type)
    *Type = Header.U16BigEndian();
}

EFI_STATUS SendInSession(TUNNEL& Tunnel, void* CallerBuffer, std::vector<UINT8> Frame) {
  if (Frame.empty())
    return EFI_INVALID_PARAMETER;
  const EFI_STATUS Status =
      Tunnel.Driver.Transmit(Tunnel.Card, 0, Frame.size(), Frame.data(), nullptr, nullptr, nullptr);
  if (!EFI_ERROR(Status))
    Tunnel.InFlight.push_back({CallerBuffer, std::move(Frame)});
  return Status;
}

EFI_STATUS Transmit(Snp* Card, UINTN HeaderSize, UINTN Size, void* Buffer, EFI_MAC_ADDRESS* Source,
                    EFI_MAC_ADDRESS* Destination, UINT16* Type) {
  const RaisedTpl Exclusive(TPL_CALLBACK);
  TUNNEL& Tunnel = TunnelOf(Card);
  if (const QiroPppoeData* Session = SessionOn(Card); Session && Buffer && Size >= kEthernetHeaderSize) {
    ByteReader Frame(Buffer, Size);
    Frame.Skip(2 * sizeof(MAC_ADDRESS));
    const UINT16 TypeInFrame = Frame.U16BigEndian();
    switch (HeaderSize != 0 && Type ? *Type : TypeInFrame) {
      case kEtherTypeIp4: return SendInSession(Tunnel, Buffer, WrapInSession(*Session, Frame.Rest()));
      case kEtherTypeArp:
        Tunnel.ArpReply = AnswerArp(*Session, Frame.Rest());
        Tunnel.InFlight.push_back({Buffer});
        return EFI_SUCCESS;
    }
  }
  return Tunnel.Driver.Transmit(Card, HeaderSize, Size, Buffer, Source, Destination, Type);
}

EFI_STATUS GetStatus(Snp* Card, UINT32* InterruptStatus, void** SentBuffer) {
  const RaisedTpl Exclusive(TPL_CALLBACK);
  TUNNEL& Tunnel = TunnelOf(Card);
  const EFI_STATUS Status = Tunnel.Driver.GetStatus(Card, InterruptStatus, SentBuffer);
  if (EFI_ERROR(Status) || !SentBuffer)
    return Status;
  // When the driver has nothing to hand back, this finds a substitute without bytes.
  const auto Sent = std::find_if(Tunnel.InFlight.begin(), Tunnel.InFlight.end(), [&](const SUBSTITUTE& Each) {
    return *SentBuffer ? Each.Frame.data() == *SentBuffer : Each.Frame.empty();
  });
  if (Sent != Tunnel.InFlight.end()) {
    *SentBuffer = Sent->CallerBuffer;
    Tunnel.InFlight.erase(Sent);
  }
  return Status;
}

EFI_STATUS ReceiveArpReply(TUNNEL& Tunnel, UINTN& Size, void* Buffer) {
  if (std::exchange(Size, Tunnel.ArpReply.size()) < Tunnel.ArpReply.size())
    return EFI_BUFFER_TOO_SMALL;
  std::copy(Tunnel.ArpReply.begin(), Tunnel.ArpReply.end(), static_cast<UINT8*>(Buffer));
  Tunnel.ArpReply.clear();
  return EFI_SUCCESS;
}

EFI_STATUS Receive(Snp* Card, UINTN* HeaderSize, UINTN* Size, void* Buffer, EFI_MAC_ADDRESS* Source,
                   EFI_MAC_ADDRESS* Destination, UINT16* Type) {
  if (!Size || !Buffer)
    return EFI_INVALID_PARAMETER;
  const RaisedTpl Exclusive(TPL_CALLBACK);
  TUNNEL& Tunnel = TunnelOf(Card);
  const EFI_STATUS Status = Tunnel.ArpReply.empty()
                                ? Tunnel.Driver.Receive(Card, nullptr, Size, Buffer, nullptr, nullptr, nullptr)
                                : ReceiveArpReply(Tunnel, *Size, Buffer);
  if (EFI_ERROR(Status))
    return Status;
  const MutableByteSpan Frame(static_cast<UINT8*>(Buffer), *Size);
  if (const QiroPppoeData* Session = SessionOn(Card)) {
    if (const UINTN PlainSize = UnwrapFromSession(*Session, Frame))
      *Size = PlainSize;
  }
  if (HeaderSize)
    *HeaderSize = kEthernetHeaderSize;
  ReportHeader(Frame, Source, Destination, Type);
  return Status;
}

}  // namespace

void AttachPppoeTunnel(Snp& Card) {
  if (Card.Mode->MediaHeaderSize != kEthernetHeaderSize)
    return;
  gTunnels.push_back(std::make_unique<TUNNEL>(TUNNEL{&Card, Card}));
  Card.GetStatus = GetStatus;
  Card.Transmit = Transmit;
  Card.Receive = Receive;
}

}  // namespace board
