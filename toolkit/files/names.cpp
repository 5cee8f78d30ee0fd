#include "toolkit/files/names.h"

#include <algorithm>

#include "engine/support/numbers.h"
#include "engine/support/strings.h"

std::u16string Widen(std::string_view Text) {
  std::u16string Wide;
  for (const char Character : Text)
    Wide.push_back(static_cast<UINT8>(Character));
  return Wide;
}

bool StartsWithIgnoringCase(std::string_view Text, std::string_view Prefix) {
  return Text.size() >= Prefix.size() && std::equal(Prefix.begin(), Prefix.end(), Text.begin(),
                                                    [](char A, char B) { return ToUpperAscii(A) == ToUpperAscii(B); });
}

std::optional<UINTN> TakeIndex(std::string_view& Text) {
  constexpr size_t kMostDigits = 9;
  const std::string_view Digits = Text.substr(0, Text.find_first_not_of("0123456789"));
  Text.remove_prefix(Digits.size());
  if (Digits.empty() || Digits.size() > kMostDigits)
    return std::nullopt;
  return ParseNumber(Widen(Digits).c_str(), NUMBER_BASE::Decimal);
}
