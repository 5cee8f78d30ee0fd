// The one DNS query that the client sends, and the check of what comes back.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/uefi/network.h"

// Asks for a name's IPv4 address. Empty when a label is empty or the name does not fit.
std::vector<UINT8> DNS_BuildQuery(UINT16 TransactionId, std::string_view HostName);

// What a datagram says about the query.
enum class DNS_OUTCOME : UINT8 {
  NotAnAnswer,  // another id or question, or no response at all: it is dropped, and the answer awaited on
  Addresses,    // the name asked has IPv4 addresses, directly or through the aliases that the answer gives for it
  NoAddress,    // the name does not exist, or has no IPv4 address
  CutShort,     // no address, and the answer says that it did not fit a datagram
  Refused,      // the name server gives no recursion, or reports a failure of its own
};

struct DNS_ANSWER {
  DNS_OUTCOME Outcome = DNS_OUTCOME::NotAnAnswer;
  std::vector<EFI_IPv4_ADDRESS> Addresses;  // in the order of the reply
};

// At most kMostAddresses of them.
inline constexpr UINTN kMostAddresses = 8;
DNS_ANSWER DNS_CheckReply(ByteSpan Query, ByteSpan Reply);
