// UTF-16 and ASCII string helpers. Lengths count characters.
#pragma once

#include <string_view>

#include "platform/memory.h"

using AsciiPoolString = PoolPtr<CHAR8>;

// A view of a text that may be null.
constexpr std::u16string_view TextView(const CHAR16* Text) {
  return Text != nullptr ? std::u16string_view(Text) : std::u16string_view();
}

constexpr UINTN StringLength(const CHAR16* Text) {
  return TextView(Text).size();
}

constexpr bool IsDecimalDigit(CHAR16 Character) {
  return Character >= u'0' && Character <= u'9';
}

constexpr CHAR16 ToUpperAscii(CHAR16 Character) {
  return Character >= u'a' && Character <= u'z' ? static_cast<CHAR16>(Character - u'a' + u'A') : Character;
}

constexpr bool IsAsciiLetter(CHAR16 Character) {
  return ToUpperAscii(Character) >= u'A' && ToUpperAscii(Character) <= u'Z';
}

constexpr std::u16string_view TrimTrailingBlanks(std::u16string_view Text) {
  return Text.substr(0, Text.find_last_not_of(u' ') + 1);
}

// The destination must have room.
void AppendString(CHAR16* Destination, const CHAR16* Source);
// 0 when the first Count characters agree, else the difference of the first two that do not.
INTN CompareStringsN(const CHAR16* First, const CHAR16* Second, UINTN Count);
const CHAR16* FindSubstring(const CHAR16* Text, const CHAR16* Pattern);

// These give null for a null text and when the pool is exhausted.
PoolString DuplicateString(const CHAR16* Text);
PoolString DuplicateString(std::u16string_view Text);
AsciiPoolString DuplicateAsciiString(std::string_view Text);
PoolString AsciiToUnicodeAlloc(std::string_view Text);
// Keeps the low byte of each character.
AsciiPoolString UnicodeToAsciiAlloc(std::u16string_view Text);
