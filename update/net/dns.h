// The DNS client: one query to one resolver for each call. The answer goes to gDnsResolvedAddresses.
#pragma once

#include <memory>

#include "update/net/service.h"

struct DNS_INSTANCE {
  EFI_HANDLE ImageHandle = nullptr;
  EFI_IPv4_ADDRESS SubnetMask{};
  EFI_UDP4_SESSION_DATA Session{};
  UINT16 TransactionID = 0;

  Completion Transmission;
  Completion Reception;
  EFI_UDP4_COMPLETION_TOKEN TransmitToken{};
  EFI_UDP4_COMPLETION_TOKEN ReceiveToken{};
  ServiceChild<EFI_UDP4_PROTOCOL> Udp4;
};

struct QIRO_DNS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE Handle;
  EFI_STATUS (*DNSDeviceHandle)(QIRO_DNS_PROTOCOL*, CardList& Cards);
  // Takes gDnsStationAddress and gDnsServerAddress as they are now.
  EFI_STATUS(*DNSInit)
  (QIRO_DNS_PROTOCOL*, std::unique_ptr<DNS_INSTANCE>& Instance, const EFI_IPv4_ADDRESS& SubnetMask);
  EFI_STATUS (*DNSConnect)(QIRO_DNS_PROTOCOL*, EFI_HANDLE Card, const EFI_IP4_IPCONFIG_DATA* Routes, DNS_INSTANCE&);
  // EFI_TIMEOUT after ten seconds without an answer; EFI_NOT_FOUND when the name does not exist or has no IPv4
  // address, EFI_BUFFER_TOO_SMALL when the answer has none because it was cut short to fit a datagram, and
  // EFI_PROTOCOL_ERROR when the resolver refuses.
  EFI_STATUS (*GetIPbyName)(QIRO_DNS_PROTOCOL*, DNS_INSTANCE&, const CHAR8* HostName);
  EFI_STATUS (*GetIdxIPbyName)(QIRO_DNS_PROTOCOL*, DNS_INSTANCE&);
};

extern QIRO_DNS_PROTOCOL gDnsProtocol;
