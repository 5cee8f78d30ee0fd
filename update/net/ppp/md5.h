// MD5 (RFC 1321), which CHAP prescribes.
#pragma once

#include <array>

#include "platform/bytes.h"

using MD5_DIGEST = std::array<UINT8, 16>;

MD5_DIGEST MD5_Calculate(ByteSpan Message);
