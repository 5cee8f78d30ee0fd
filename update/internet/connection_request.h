// What the user says about the way to the internet.
#pragma once

#include "update/net/pppoe/pppoe.h"

enum class ConnectionType : UINT8 { None, Dhcp, Pppoe, FixedIp };

struct FIXED_ADDRESSES {
  EFI_IPv4_ADDRESS Station;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS Gateway;
  EFI_IPv4_ADDRESS DnsServer;
};

// Only the part that belongs to the type is read.
struct CONNECTION_REQUEST {
  ConnectionType Type = ConnectionType::None;
  PPPOE_CONFIG Account;
  FIXED_ADDRESSES Fixed{};
};
