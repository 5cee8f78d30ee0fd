// Reading the ASCII names of the file layer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/types.h"

std::u16string Widen(std::string_view Text);
bool StartsWithIgnoringCase(std::string_view Text, std::string_view Prefix);
// Takes the leading decimal digits off Text. Nothing when there are none, or too many for an index.
std::optional<UINTN> TakeIndex(std::string_view& Text);
