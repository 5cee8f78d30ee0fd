// A link through a DSL modem that wants a login. Once the session is up it is published as QiroPppoeData, and the
// platform carries IP inside it.
#pragma once

#include <memory>

#include "update/net/pppoe/service.h"

inline constexpr UINTN kLongestPppoeCredential = 32;

// Both texts are ASCII and terminated. The record wipes itself.
struct PPPOE_CONFIG {
  ~PPPOE_CONFIG() { WipeBytes(this, sizeof(*this)); }

  CHAR8 Login_Name[41] = {};
  CHAR8 Login_Password[41] = {};
  // What IPCP proposes first.
  EFI_IPv4_ADDRESS PrimaryDns{};
  EFI_IPv4_ADDRESS SecondaryDns{};
};

struct QIRO_PPPOE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE Handle;
  EFI_STATUS (*DeviceHandle)(QIRO_PPPOE_PROTOCOL*, CardList& Cards);
  // Stops and replaces the service that the holder has. The configuration is not needed afterwards.
  EFI_STATUS(*PPPOEInit)
  (QIRO_PPPOE_PROTOCOL*, EFI_HANDLE Card, std::unique_ptr<PPPOE_SERVICE>& Service, const PPPOE_CONFIG&);
  EFI_STATUS (*Discovery)(QIRO_PPPOE_PROTOCOL*, PPPOE_SERVICE&);
  // EFI_INVALID_PARAMETER for a refused login; EFI_UNSUPPORTED when the link or its address could not be agreed.
  EFI_STATUS(*Session)
  (QIRO_PPPOE_PROTOCOL*, PPPOE_SERVICE&, EFI_IPv4_ADDRESS& LocalAddress, EFI_IPv4_ADDRESS& DnsAddress);
  EFI_STATUS (*Stop)(QIRO_PPPOE_PROTOCOL*, PPPOE_SERVICE&);
};

extern QIRO_PPPOE_PROTOCOL gPppoeProtocol;
