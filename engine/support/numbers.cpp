#include "engine/support/numbers.h"

#include <algorithm>

#include "engine/support/print.h"
#include "engine/support/strings.h"

namespace {

UINT64 ParseDigits(const CHAR16* Text, int Radix) {
  UINT64 Value = 0;
  for (; HexDigitValue(*Text) >= 0 && HexDigitValue(*Text) < Radix; ++Text)
    Value = Value * Radix + HexDigitValue(*Text);
  return Value;
}

}  // namespace

UINT64 ParseNumber(const CHAR16* Text, NUMBER_BASE Base) {
  switch (Base) {
    case NUMBER_BASE::Decimal: return ParseDigits(Text, 10);
    case NUMBER_BASE::Hexadecimal: return ParseDigits(Text, 16);
    case NUMBER_BASE::SignedDecimal: return *Text == u'-' ? 0 - ParseDigits(Text + 1, 10) : ParseDigits(Text, 10);
  }
  return 0;
}

INT32 TextToInt(const CHAR16* Text, const CHAR16** End) {
  while (*Text == u' ' || *Text == u'\t')
    ++Text;
  const bool Negative = *Text == u'-';
  if (Negative)
    ++Text;
  if (*Text == u'+')
    ++Text;

  const INT64 Limit = Negative ? -INT64{INT32_MIN} : INT32_MAX;
  INT64 Magnitude = 0;
  for (; IsDecimalDigit(*Text); ++Text)
    Magnitude = std::min(Limit, Magnitude * 10 + (*Text - u'0'));
  if (End != nullptr)
    *End = Text;
  return static_cast<INT32>(Negative ? -Magnitude : Magnitude);
}

CHAR16* FormatTwoDigits(UINT8 Value, CHAR16* Buffer) {
  FormatUnicodeN(Buffer, kTwoDigitsBufferSize, u"%02d", Value);
  return Buffer;
}

CHAR8* NumberToText(INT64 Value, CHAR8* Buffer, NUMBER_BASE Base, bool Is64Bit) {
  const UINT64 Radix = Base == NUMBER_BASE::Hexadecimal ? 16 : 10;
  const bool Negative = Radix == 10 && Value < 0;
  auto Magnitude = static_cast<UINT64>(Value);
  if (Negative)
    Magnitude = 0 - Magnitude;
  else if (Value < 0 && !Is64Bit)
    Magnitude = static_cast<UINT32>(Magnitude);

  do {
    *Buffer++ = "0123456789abcdef"[Magnitude % Radix];
    Magnitude /= Radix;
  } while (Magnitude != 0);
  if (Negative)
    *Buffer++ = '-';
  *Buffer = '\0';
  return Buffer - 1;
}
