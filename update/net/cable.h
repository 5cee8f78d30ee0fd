// An IPv4 link on a wired card, by DHCP. The lease is then used as a fixed setting and never renewed.
#pragma once

#include "update/net/service.h"

struct QIRO_CABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  EFI_HANDLE ImageHandle;
  EFI_STATUS (*DeviceHandle)(QIRO_CABLE_PROTOCOL*, CardList& Cards);
  // Waits about ten seconds for a lease. The caller frees the record's one route, which is pool memory.
  EFI_STATUS (*Start)(QIRO_CABLE_PROTOCOL*, EFI_HANDLE Card, EFI_IP4_IPCONFIG_DATA* Config);
  EFI_STATUS (*Stop)(QIRO_CABLE_PROTOCOL*);
};

extern QIRO_CABLE_PROTOCOL gCableProtocol;
