// Packets written as hexadecimal text. Blanks are for the reader.
#pragma once

#include <string>

#include "platform/bytes.h"
#include "tests/host/rig/paths.h"

inline rig::Bytes FromHex(std::string Text) {
  std::erase(Text, ' ');
  rig::Bytes Result;
  for (UINTN Index = 0; Index < Text.size(); Index += 2)
    Result.push_back(std::stoi(Text.substr(Index, 2), nullptr, 16));
  return Result;
}

inline std::string ToHex(ByteSpan Bytes) {
  std::string Text;
  for (const UINT8 Byte : Bytes)
    Text += {"0123456789abcdef"[Byte >> 4], "0123456789abcdef"[Byte & 15]};
  return Text;
}
