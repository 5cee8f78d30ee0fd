// The network client's debug lines, which go to the platform as status codes. Nothing that belongs to a login may be
// written here.
#pragma once

#include "engine/support/print.h"
#include "platform/uefi/network.h"

void NetDebugV(const CHAR16* Format, FormatArguments Arguments);

template <typename... Types>
void NetDebug(const CHAR16* Format, const Types&... Arguments) {
  const std::initializer_list<FORMAT_ARGUMENT> List = {Arguments...};
  NetDebugV(Format, List);
}

// The format takes the four bytes.
void NetDebugAddress(const CHAR16* Format, const EFI_IPv4_ADDRESS& Address);

// One line: the label, then each byte through the format.
void NetDebugBytes(const CHAR16* Label, const CHAR16* ByteFormat, ByteSpan Bytes);

// True for an error, which is then written. The format may take the status.
bool Failed(EFI_STATUS Status, const CHAR16* Format);
