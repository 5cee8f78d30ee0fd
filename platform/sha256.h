// SHA-256, for checking bytes against a digest that the build worked out.
#pragma once

#include <array>

#include "platform/bytes.h"

using SHA256_DIGEST = std::array<UINT8, 32>;

SHA256_DIGEST Sha256(ByteSpan Data);
