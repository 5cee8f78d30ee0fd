// The state of one PPPoE connection. Its timer and its received frames change it at TPL_CALLBACK.
#pragma once

#include "update/net/ppp/session.h"
#include "update/net/pppoe/link.h"

enum class DiscoveryState : UINT8 { Idle, PadiSent, PadrSent, Session, Terminated };
enum class PppoeError : UINT8 { None, Discovery, Lcp, Pap, Chap, Ipcp };

// Destroying it stops it.
struct PPPOE_SERVICE final : PppCarrier {
  PPPOE_SERVICE() = default;
  ~PPPOE_SERVICE();
  EFI_STATUS SendPppPacket(PppProtocol, ByteSpan Packet) override;

  EFI_HANDLE ImageHandle = nullptr;
  PppoeLink Link;
  ScopedEvent Timer;
  DiscoveryState State = DiscoveryState::Idle;
  PppoeError Error = PppoeError::None;
  UINT32 ResendCount = 0;
  UINT32 PPPOEHostUniq = 0;

  // From the offer that was accepted.
  MAC_ADDRESS ServerAddress{};
  std::vector<UINT8> ACName;
  std::vector<UINT8> ACCookie;
  UINT16 SessionId = 0;

  PPP_SESSION Ppp{*this};
  bool Published = false;
};
