// Numbers to and from text.
#pragma once

#include "platform/uefi/types.h"

enum class NUMBER_BASE : UINT8 { Decimal = 10, Hexadecimal = 16, SignedDecimal = 32 };

// The value of a hexadecimal digit of either case, or -1.
constexpr int HexDigitValue(CHAR16 Character) {
  if (Character >= u'0' && Character <= u'9')
    return Character - u'0';
  if (Character >= u'a' && Character <= u'f')
    return Character - u'a' + 10;
  if (Character >= u'A' && Character <= u'F')
    return Character - u'A' + 10;
  return -1;
}

// Reads the leading digits. An unknown base gives 0.
UINT64 ParseNumber(const CHAR16* Text, NUMBER_BASE Base);

// Reads a signed decimal after any blanks, saturating. End, when given, receives the first unread character.
INT32 TextToInt(const CHAR16* Text, const CHAR16** End = nullptr);

// Writes 0 to 99 with a leading zero into a buffer of kTwoDigitsBufferSize characters, and returns the buffer.
inline constexpr UINTN kTwoDigitsBufferSize = 10;
CHAR16* FormatTwoDigits(UINT8 Value, CHAR16* Buffer);

// Writes the number backwards (least significant digit first, sign last) and returns its last character. Hexadecimal
// takes only the low 32 bits unless Is64Bit is set.
inline constexpr UINTN kNumberTextSize = 21;
CHAR8* NumberToText(INT64 Value, CHAR8* Buffer, NUMBER_BASE Base, bool Is64Bit);
