// The one DNS query that the client sends, and the check of its reply.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/uefi/network.h"

// Asks for a name's IPv4 address. Empty when a label is empty or the name does not fit.
std::vector<UINT8> DNS_BuildQuery(UINT16 TransactionId, std::string_view HostName);

// The first address in a response to that query.
std::optional<EFI_IPv4_ADDRESS> DNS_CheckReply(ByteSpan Query, ByteSpan Reply);
