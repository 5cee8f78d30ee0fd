// The files that are carried inside the driver image.
#pragma once

#include <string_view>

#include "platform/bytes.h"

inline constexpr std::string_view kEmbeddedFontName = "DroidSans.ttf";

// Empty when there is no file of exactly that name.
ByteSpan FindEmbeddedFile(std::string_view Name);
