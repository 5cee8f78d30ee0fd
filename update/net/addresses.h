// The addresses that the clients hand to one another, and two small helpers that they share.
#pragma once

#include <vector>

#include "platform/uefi/network.h"

// Set by the update flow before DNSInit.
inline EFI_IPv4_ADDRESS gDnsStationAddress;
inline EFI_IPv4_ADDRESS gDnsServerAddress;

// The addresses of the last name that was resolved, and the first of them. HTTP tries each in turn.
inline EFI_IPv4_ADDRESS gDnsResolvedAddress;
inline std::vector<EFI_IPv4_ADDRESS> gDnsResolvedAddresses;

// The card of the last DNS or HTTP connection.
inline EFI_HANDLE gNetDeviceHandle;

// Reads dotted decimal. It always succeeds: a malformed text leaves the address as it is.
EFI_STATUS StrToIPv4(const CHAR16* Text, EFI_IPv4_ADDRESS& Address);

// Good for telling one exchange from the next, and for nothing that must stay secret.
UINT32 GetRandomFromTime();

// For what someone on the path must not guess, such as a query's id and port: from the platform's random number
// generator where it has one, else mixed from the time-stamp counter.
UINT32 DrawRandom();
