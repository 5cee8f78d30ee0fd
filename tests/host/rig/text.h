// Text conversions for tests and their messages.
#pragma once

#include <string>

namespace rig {

std::string ToUtf8(std::u16string_view);
std::u16string Widen(std::string_view Ascii);
std::u16string ToUpper(std::u16string);

}  // namespace rig
