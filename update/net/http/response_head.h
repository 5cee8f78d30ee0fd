// The status line and the header fields of an HTTP response, as far as receiving its body needs them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/uefi/types.h"

enum class CONTENT_CODING : UINT8 { Identity, Gzip, Deflate };

struct RESPONSE_HEAD {
  UINT64 Status = 0;
  std::optional<UINT64> ContentLength;
  bool Chunked = false;
  CONTENT_CODING Coding = CONTENT_CODING::Identity;
  bool ServerCloses = false;  // after this response
  // False for a coding that we cannot undo, or a length that is not a number.
  bool Readable = true;
};

// The head runs up to, but without, the empty line that ends it.
RESPONSE_HEAD ParseResponseHead(std::string_view Head);
