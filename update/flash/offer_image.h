// The last stretch of every update, wherever the image came from.
#pragma once

#include <string_view>

#include "platform/bytes.h"

// Checks the image, asks, flashes it and resets. Lead, unless it is empty, is the first line of the question. It
// returns when the image is refused, when the user declines and when flashing fails.
void OfferImageForFlashing(ByteSpan Image, std::u16string_view Lead);
