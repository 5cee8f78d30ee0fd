// Reading the ASCII text that a server sends.
#pragma once

#include <string_view>

#include "platform/bytes.h"

inline std::string_view AsAsciiText(ByteSpan Bytes) {
  return {reinterpret_cast<const CHAR8*>(Bytes.data()), Bytes.size()};
}

// Takes the digits that follow any blanks and tabs off the front of the text. No digits give 0, and too many saturate.
inline UINT64 TakeDecimal(std::string_view& Text) {
  while (Text.starts_with(' ') || Text.starts_with('\t'))
    Text.remove_prefix(1);
  UINT64 Value = 0;
  for (; !Text.empty() && Text[0] >= '0' && Text[0] <= '9'; Text.remove_prefix(1))
    Value = Value < UINT64_MAX / 10 ? Value * 10 + (Text[0] - '0') : UINT64_MAX;
  return Value;
}

// Whether the text can stand in a request line without ending or splitting it.
inline bool IsSafeInRequest(std::string_view Text) {
  for (const CHAR8 Character : Text) {
    if (Character <= ' ' || Character > '~')
      return false;
  }
  return !Text.empty();
}
