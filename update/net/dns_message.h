// The one DNS query that the client sends, and the check of its reply.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/uefi/network.h"

// Asks for a name's IPv4 address. Empty when a label is empty or the name does not fit.
std::vector<UINT8> DNS_BuildQuery(UINT16 TransactionId, std::string_view HostName);

struct DNS_ANSWER {
  std::vector<EFI_IPv4_ADDRESS> Addresses;  // in the order of the reply; none when it was refused
  bool CutShort = false;                    // the reply has no address and says that it did not fit a datagram
};

// The addresses in a response to that query, at most kMostAddresses of them.
inline constexpr UINTN kMostAddresses = 8;
DNS_ANSWER DNS_CheckReply(ByteSpan Query, ByteSpan Reply);
