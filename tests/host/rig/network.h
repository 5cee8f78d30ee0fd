// A network card with the platform's DHCP4, UDP4, TCP4 and managed-network services. The test plays the far side.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/uefi/network.h"
#include "platform/uefi/status.h"
#include "tests/host/rig/clock.h"
#include "tests/host/rig/paths.h"

namespace rig {

// A datagram to the client; without a source, from the remote end that its UDP4 child is configured for. An error
// stands for an ICMP error, which the stack reports in the datagram's place.
struct UDP_DATAGRAM {
  Bytes Data;
  std::optional<EFI_IPv4_ADDRESS> Source;
  std::optional<UINT16> SourcePort;
  EFI_STATUS Status = EFI_SUCCESS;
};

// There is one card, and it lasts as long as the process.
struct NETWORK_CARD {
  static constexpr UINT8 kAddress[6] = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};

  EFI_HANDLE Handle = nullptr;
  UINTN ChildCount = 0;
  std::vector<EFI_IPv4_ADDRESS> Gateways;  // of every route added

  // Without a lease the exchange never ends; with one that is not bound it ends in vain.
  std::optional<EFI_DHCP4_MODE_DATA> Lease;

  // An empty reply is silence.
  std::function<Bytes(ByteSpan Datagram)> UdpPeer;
  std::vector<UDP_DATAGRAM> UdpBeforeReply;  // that come before each reply, and may be set by the peer
  std::vector<UINT16> UdpStationPorts;       // of every configuration
  std::vector<UINT16> UdpPortsInUse;         // by another instance: a configuration that takes one is refused
  Duration UdpPollTime{};                    // that each poll keeps a slow stack busy

  // What has been sent over TCP, and what the peer sends; each segment needs a Receive of its own, and an empty one
  // stands for the peer's close of that connection.
  std::string TcpSent;
  std::deque<Bytes> TcpSegments;
  bool TcpPeerCloses = false;  // after the last segment, instead of falling silent
  // How a close shows to Receive; a stack that has taken the connection down already refuses the call itself.
  EFI_STATUS TcpClosedWith = EFI_CONNECTION_FIN;
  std::deque<EFI_STATUS> TcpTransmitFailures;    // of the next Transmits, one each, shown as a close is
  UINTN TcpConnects = 0;                         // that succeeded
  std::vector<EFI_IPv4_ADDRESS> TcpConnectedTo;  // of every attempt
  std::vector<EFI_IPv4_ADDRESS> TcpRefusingServers, TcpSilentServers;
  std::vector<bool> TcpCloses;  // whether each Close aborted
  bool TcpCloseRefused = false;
  UINTN TcpTokensLeftQueued = 0;  // by a child destroyed while it held them
  // Adds a response with status 200, in segments of Ethernet's size.
  void ServeOverHttp(ByteSpan Body);

  // Whole Ethernet frames.
  std::function<void(ByteSpan Frame)> EthernetPeer;
  void DeliverFrame(ByteSpan Frame);
};

NETWORK_CARD& NetworkCard();

}  // namespace rig
