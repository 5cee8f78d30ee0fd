/*
 * Simulates a network card whose DHCP, UDP, TCP and raw Ethernet services follow the script that a
 * test writes into NETWORK_CARD. NetworkCard installs the service bindings on first use; a client
 * creates a child, configures it and hands in tokens, which are completed by setting their status
 * and signalling their event, often within the same call. What the client did is recorded in the
 * card for the test to inspect. All services and their children share the single STACK, and
 * RestartNetwork resets it.
 */
#include "tests/host/rig/network.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "tests/host/rig/clock.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/protocols.h"

namespace rig {
namespace {

using Dhcp4 = EFI_DHCP4_PROTOCOL;
using Udp4 = EFI_UDP4_PROTOCOL;
using Tcp4 = EFI_TCP4_PROTOCOL;
using Mnp = EFI_MANAGED_NETWORK_PROTOCOL;

constexpr UINT32 kMacSize = sizeof(NETWORK_CARD::kAddress);
constexpr UINT32 kEthernetHeaderSize = 14;

// Completed tokens point into Datagram, DatagramData, Frame and FrameData. Each holds one delivery
// and is overwritten by the next, so a client must be done with one before it receives another.
struct STACK {
  NETWORK_CARD Card;
  EFI_DHCP4_MODE_DATA DhcpMode{};
  std::deque<UDP_DATAGRAM> Datagrams;  // on their way to the client
  UDP_DATAGRAM Datagram;               // the one that the client holds
  EFI_UDP4_RECEIVE_DATA DatagramData{};
  EFI_UDP4_SESSION_DATA Resolver{};  // the remote end of the last configuration
  // How much of the first TCP segment has already been handed out.
  UINTN SegmentOffset = 0;
  // The wanted EtherType; 0 lets all frames pass.
  UINT16 FrameFilter = 0;
  std::deque<Bytes> Frames;
  Bytes Frame;
  EFI_MANAGED_NETWORK_RECEIVE_DATA FrameData{};
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN* FrameToken = nullptr;
  EFI_COMPLETION_TOKEN* Pending = nullptr;  // a connect or a receive, while the peer is silent
  EFI_IPv4_ADDRESS RemoteAddress{};
};

STACK& Stack() {
  return Lasting<STACK>();
}

EFI_STATUS Complete(EFI_COMPLETION_TOKEN* Token, EFI_STATUS Status = EFI_SUCCESS) {
  // The status must be in place before the signal, as the event's handler may read it at once. The
  // return value only says that the token was accepted; the outcome is in the token.
  Token->Status = Status;
  gBS->SignalEvent(Token->Event);
  return EFI_SUCCESS;
}

ByteSpan BytesIn(const EFI_FRAGMENT_DATA& Fragment) {
  return {static_cast<const UINT8*>(Fragment.FragmentBuffer), Fragment.FragmentLength};
}

// The parameter types are deduced from the protocol member it is assigned to, so one template
// serves members of different signatures.
template <typename... Arguments>
EFI_STATUS Succeed(Arguments...) {
  return EFI_SUCCESS;
}

template <typename Protocol>
EFI_STATUS NoteRoute(Protocol*, BOOLEAN, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*,
                     const EFI_IPv4_ADDRESS* Gateway) {
  // Only the gateway is noted, so Gateway must not be null; whether the route is added or deleted
  // makes no difference.
  Stack().Card.Gateways.push_back(*Gateway);
  return EFI_SUCCESS;
}

constinit Dhcp4 gDhcp4{
    .GetModeData =
        [](Dhcp4*, EFI_DHCP4_MODE_DATA* Mode) {
          *Mode = Stack().DhcpMode;
          return EFI_SUCCESS;
        },
    .Configure = Succeed,
    .Start =
        [](Dhcp4*, EFI_EVENT Done) {
          // Without a lease the start succeeds but Done is never signalled, as when no server
          // answers.
          if (Stack().Card.Lease) {
            Stack().DhcpMode = *Stack().Card.Lease;
            gBS->SignalEvent(Done);
          }
          return EFI_SUCCESS;
        },
    .Stop = Succeed,
};

EFI_STATUS ReceiveDatagram(Udp4*, EFI_UDP4_COMPLETION_TOKEN* Token) {
  // The token is not kept when nothing is queued, so it never completes and the client has to rely
  // on its own timeout.
  if (Stack().Datagrams.empty())
    return EFI_SUCCESS;
  // Moved into the state first, because the token will point to the data after the queue entry is
  // gone.
  UDP_DATAGRAM& Datagram = Stack().Datagram = std::move(Stack().Datagrams.front());
  Stack().Datagrams.pop_front();
  if (EFI_ERROR(Datagram.Status))
    return Complete(Token, Datagram.Status);
  const auto Size = UINT32(Datagram.Data.size());
  // Unless the test sets another source, the datagram seems to come from the configured remote
  // end. A different address or port lets a test send the client a stray one.
  const EFI_UDP4_SESSION_DATA From{.SourceAddress = Datagram.Source.value_or(Stack().Resolver.DestinationAddress),
                                   .SourcePort = Datagram.SourcePort.value_or(Stack().Resolver.DestinationPort)};
  Token->RxData = &(
      Stack().DatagramData = {
          .UdpSession = From, .DataLength = Size, .FragmentCount = 1, .FragmentTable = {{Size, Datagram.Data.data()}}});
  return Complete(Token);
}

constinit Udp4 gUdp4{
    .GetModeData = Succeed,
    .Configure =
        [](Udp4*, const EFI_UDP4_CONFIG_DATA* Settings) {
          // Null settings reset the instance and are not recorded as a port that was tried.
          if (!Settings)
            return EFI_SUCCESS;
          auto& Card = Stack().Card;
          Stack().Resolver = {.DestinationAddress = Settings->RemoteAddress, .DestinationPort = Settings->RemotePort};
          // Noted before the check, so that ports refused as in use are recorded too.
          Card.UdpStationPorts.push_back(Settings->StationPort);
          return std::ranges::count(Card.UdpPortsInUse, Settings->StationPort) ? EFI_ACCESS_DENIED : EFI_SUCCESS;
        },
    .Routes = NoteRoute,
    .Transmit =
        [](Udp4*, EFI_UDP4_COMPLETION_TOKEN* Token) {
          auto& Card = Stack().Card;
          Bytes Reply = Card.UdpPeer ? Card.UdpPeer(BytesIn(Token->TxData->FragmentTable[0])) : Bytes();
          // Replaces the queue, so datagrams left unread from an earlier request are lost. With
          // two entries in UdpBeforeReply the actual reply is the third to be received.
          Stack().Datagrams.assign(Card.UdpBeforeReply.begin(), Card.UdpBeforeReply.end());
          // An empty reply means that the peer stays silent.
          if (!Reply.empty())
            Stack().Datagrams.push_back({std::move(Reply)});
          return Complete(Token);
        },
    .Receive = ReceiveDatagram,
    .Cancel = Succeed,
    .Poll =
        [](Udp4*) {
          // Polling costs time, so that a client that polls in a loop can reach its timeout.
          gBS->Stall(Stack().Card.UdpPollTime.count());
          return EFI_SUCCESS;
        },
};

// EFI_ACCESS_DENIED is the answer of the call itself, and the token is never signalled; other
// statuses arrive through the token.
EFI_STATUS ReportClose(EFI_COMPLETION_TOKEN* Token, EFI_STATUS Status) {
  return Status == EFI_ACCESS_DENIED ? Status : Complete(Token, Status);
}

EFI_STATUS ReceiveSegment(Tcp4*, EFI_TCP4_IO_TOKEN* Token) {
  auto& Segments = Stack().Card.TcpSegments;
  // The peer is merely silent: the token waits in Pending until a close or a reset of the
  // configuration ends it.
  if (Segments.empty() && !Stack().Card.TcpPeerCloses) {
    Stack().Pending = Token;
    return EFI_SUCCESS;
  }
  if (Segments.empty())
    return ReportClose(Token, Stack().Card.TcpClosedWith);
  // An empty segment scripts a close at this point. It is used up, so segments behind it can serve
  // a later connection.
  if (Segments[0].empty()) {
    Segments.pop_front();
    return ReportClose(Token, Stack().Card.TcpClosedWith);
  }
  UINTN& Offset = Stack().SegmentOffset;
  UINT32& Length = Token->RxData->DataLength;
  // One receive never spans two segments. With 1460 bytes and a buffer of 1000, the first receive
  // gets 1000 and the second 460, after which the segment is removed. Length refers into the
  // token, so the client sees the reduced size.
  Length = std::min<UINTN>(Length, Segments[0].size() - Offset);
  std::copy_n(Segments[0].begin() + Offset, Length,
              static_cast<UINT8*>(Token->RxData->FragmentTable[0].FragmentBuffer));
  if ((Offset += Length) == Segments[0].size()) {
    Segments.pop_front();
    Offset = 0;
  }
  return Complete(Token);
}

// As the stack does when the connection ends or its configuration goes.
void EndPending(EFI_STATUS Status) {
  // Pending is cleared before the signal, so a new token queued by the event's handler is not
  // wiped out.
  if (EFI_COMPLETION_TOKEN* Token = std::exchange(Stack().Pending, nullptr))
    Complete(Token, Status);
}

bool Holds(const std::vector<EFI_IPv4_ADDRESS>& Addresses, const EFI_IPv4_ADDRESS& Address) {
  return std::find(Addresses.begin(), Addresses.end(), Address) != Addresses.end();
}

constinit Tcp4 gTcp4{
    .Configure =
        [](Tcp4*, const EFI_TCP4_CONFIG_DATA* Settings) {
          // A segment that was only partly read is delivered from its beginning again.
          Stack().SegmentOffset = 0;
          if (Settings)
            Stack().RemoteAddress = Settings->AccessPoint.RemoteAddress;
          else
            EndPending(EFI_ABORTED);
          return EFI_SUCCESS;
        },
    .Routes = NoteRoute,
    .Connect =
        [](Tcp4*, EFI_COMPLETION_TOKEN* Token) {
          NETWORK_CARD& Card = Stack().Card;
          // Every attempt is noted, also those that are refused or never answered; TcpConnects
          // counts only those that succeed.
          Card.TcpConnectedTo.push_back(Stack().RemoteAddress);
          if (Holds(Card.TcpSilentServers, Stack().RemoteAddress)) {
            Stack().Pending = Token;
            return EFI_SUCCESS;
          }
          if (Holds(Card.TcpRefusingServers, Stack().RemoteAddress))
            return Complete(Token, EFI_CONNECTION_REFUSED);
          ++Card.TcpConnects;
          return Complete(Token);
        },
    .Transmit =
        [](Tcp4*, EFI_TCP4_IO_TOKEN* Token) {
          // Each transmit uses up one scripted failure, and its data does not reach TcpSent.
          if (auto& Failures = Stack().Card.TcpTransmitFailures; !Failures.empty()) {
            const EFI_STATUS Status = Failures.front();
            Failures.pop_front();
            return ReportClose(Token, Status);
          }
          const ByteSpan Sent = BytesIn(Token->TxData->FragmentTable[0]);
          Stack().Card.TcpSent.append(Sent.begin(), Sent.end());
          return Complete(Token);
        },
    .Receive = ReceiveSegment,
    .Close =
        [](Tcp4*, EFI_TCP4_CLOSE_TOKEN* Token) {
          Stack().Card.TcpCloses.push_back(Token->AbortOnClose);
          // A refused close is still recorded, but it leaves the pending token waiting.
          if (Stack().Card.TcpCloseRefused)
            return EFI_ACCESS_DENIED;
          // The waiting token ends before the close token does, with a reset for an abort and a
          // FIN for an orderly close.
          EndPending(Token->AbortOnClose ? EFI_CONNECTION_RESET : EFI_CONNECTION_FIN);
          return Complete(Token);
        },
    .Poll = Succeed,
};

void PassOnFrame() {
  STACK& State = Stack();
  // Needs both a waiting token and a frame. Receive and DeliverFrame each schedule this function,
  // so it does not matter which of the two comes first.
  if (!State.FrameToken || State.Frames.empty())
    return;
  const UINT8* Start = (State.Frame = std::move(State.Frames.front())).data();
  State.Frames.pop_front();
  // The type follows the destination and source addresses, which with 6-byte addresses is at
  // offset 12.
  const UINT16 Type = ByteReader(Start + 2 * kMacSize, sizeof(Type)).U16BigEndian();
  // A frame of another type is dropped and the next one tried, until one fits or the queue is
  // empty.
  if (State.FrameFilter != 0 && State.FrameFilter != Type)
    return PassOnFrame();
  State.FrameToken->RxData = &(State.FrameData = {.DataLength = UINT32(State.Frame.size() - kEthernetHeaderSize),
                                                  .ProtocolType = Type,
                                                  .DestinationAddress = Start,
                                                  .SourceAddress = Start + kMacSize,
                                                  .PacketData = Start + kEthernetHeaderSize});
  // The token is taken out before it is signalled, so that the handler can queue its next receive
  // at once.
  Complete(std::exchange(State.FrameToken, nullptr));
}

constinit Mnp gMnp{
    .GetModeData =
        [](Mnp*, EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE* Mode) {
          *Mode = {.HwAddressSize = kMacSize, .MediaHeaderSize = kEthernetHeaderSize};
          std::copy_n(NETWORK_CARD::kAddress, kMacSize, Mode->CurrentAddress.Addr);
          return EFI_SUCCESS;
        },
    .Configure =
        [](Mnp*, const EFI_MANAGED_NETWORK_CONFIG_DATA* Settings) {
          Stack().FrameFilter = Settings ? Settings->ProtocolTypeFilter : 0;
          return EFI_SUCCESS;
        },
    .Transmit =
        [](Mnp*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* Token) {
          if (const auto& Peer = Stack().Card.EthernetPeer)
            Peer(BytesIn(Token->TxData->FragmentTable[0]));
          return Complete(Token);
        },
    .Receive =
        [](Mnp*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* Token) {
          Stack().FrameToken = Token;
          After(0ms, PassOnFrame);
          return EFI_SUCCESS;
        },
    .Cancel =
        [](Mnp*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*) {
          // Cancelling also discards the frames not yet delivered. The waiting token, if there is
          // one, ends as aborted, whichever token was named.
          Stack().Frames.clear();
          return Stack().FrameToken ? Complete(std::exchange(Stack().FrameToken, nullptr), EFI_ABORTED) : EFI_NOT_FOUND;
        },
    .Poll = Succeed,
};

EFI_IP4_PROTOCOL gIp4;
EFI_IP4_CONFIG_PROTOCOL gIp4Config;

// Every child of a service shares its one interface.
template <auto& Interface>
void InstallService(EFI_HANDLE& Card) {
  // Being static in a template, there is one binding per Interface, and its functions reach that
  // interface without captures.
  static EFI_SERVICE_BINDING_PROTOCOL Service{
      .CreateChild =
          [](EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* Child) {
            ++Stack().Card.ChildCount;
            return InstallProtocol(*Child, &Interface);
          },
      .DestroyChild =
          [](EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE Child) {
            // A TCP token still pending here is counted and dropped without a signal, so a test
            // can tell that the client did not end it first.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(Interface)>, Tcp4>)
              Stack().Card.TcpTokensLeftQueued += std::exchange(Stack().Pending, nullptr) != nullptr;
            --Stack().Card.ChildCount;
            // Destroying a child of any service clears the DHCP state, so a client must read its
            // lease before that.
            Stack().DhcpMode = {};
            return UninstallProtocol(Child, &Interface);
          },
  };
  InstallProtocol(Card, &Service, Interface.kServiceBindingGuid);
}

}  // namespace

// The head is a segment of its own, and 3000 bytes of body follow as 1460, 1460 and 80. An empty
// body adds no segment, which matters because an empty segment would mean a close.
void NETWORK_CARD::ServeOverHttp(ByteSpan Body) {
  constexpr UINTN kSegmentSize = 1460;
  const std::string Head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(Body.size()) + "\r\n\r\n";
  TcpSegments.emplace_back(Head.begin(), Head.end());
  for (UINTN Start = 0; Start < Body.size(); Start += kSegmentSize)
    TcpSegments.emplace_back(Body.begin() + Start, Body.begin() + std::min(Start + kSegmentSize, Body.size()));
}

void NETWORK_CARD::DeliverFrame(ByteSpan Frame) {
  // PassOnFrame reads the type and subtracts the header size without checking, so shorter frames
  // must not get into the queue.
  if (Frame.size() < kEthernetHeaderSize)
    return;
  Stack().Frames.emplace_back(Frame.begin(), Frame.end());
  After(0ms, PassOnFrame);
}

void RestartNetwork() {
  // The handle is reset as well, so the next call of NetworkCard installs the services again.
  // References to the card stay valid but show the fresh state.
  Stack() = {};
}

NETWORK_CARD& NetworkCard() {
  NETWORK_CARD& Card = Stack().Card;
  if (!Card.Handle) {
    // The first call fills in the null handle, and the others add their protocols to it.
    InstallService<gDhcp4>(Card.Handle);
    InstallService<gUdp4>(Card.Handle);
    InstallService<gTcp4>(Card.Handle);
    InstallService<gMnp>(Card.Handle);
    InstallService<gIp4>(Card.Handle);
    InstallProtocol(Card.Handle, &gIp4Config);
  }
  return Card;
}

}  // namespace rig
