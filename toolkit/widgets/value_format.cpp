/*
 * Converts item values to the text that widgets show, and typed text back to values. Numbers
 * travel as 64-bit patterns: ReadNumericValue narrows them to the width of the style, and the
 * formatters then treat them as signed or unsigned. In the other direction ParseValueText picks
 * the hexadecimal or the decimal parser, both built on AppendDigit. A number too large for 64 bits
 * gives an empty result instead of a wrapped one.
 */
#include "toolkit/widgets/value_format.h"

#include <cstdint>

#include "engine/support/numbers.h"

namespace {

std::u16string DigitsOf(UINT64 Number, unsigned Base) {
  std::u16string Text;
  // Runs at least once, so 0 gives one digit. 255 in base 16 yields F twice, each put in front:
  // FF.
  do {
    Text.insert(Text.begin(), u"0123456789ABCDEF"[Number % Base]);
    Number /= Base;
  } while (Number != 0);
  return Text;
}

// On overflow Number holds a wrapped value, so callers must drop it when this returns false.
bool AppendDigit(UINT64& Number, unsigned Base, unsigned Digit) {
  return !__builtin_mul_overflow(Number, Base, &Number) && !__builtin_add_overflow(Number, Digit, &Number);
}

// Reads white space, a sign and digits, and stops at the first other character.
std::optional<UINT64> ParseDecimalText(std::u16string_view Text, bool Signed) {
  while (!Text.empty() && Text.front() <= u' ')
    Text.remove_prefix(1);
  const bool Negative = Text.starts_with(u'-');
  if (Negative || Text.starts_with(u'+'))
    Text.remove_prefix(1);

  // Stays 0 when no digit follows, so an empty text reads as 0.
  UINT64 Magnitude = 0;
  for (; !Text.empty() && Text.front() >= u'0' && Text.front() <= u'9'; Text.remove_prefix(1)) {
    if (!AppendDigit(Magnitude, 10, Text.front() - u'0'))
      return std::nullopt;
  }

  // A negative signed number may reach 2^63, one more than a positive one. Unsigned accepts -0 but
  // not -1. The limit is that of 64 bits, whatever the width of the style.
  const UINT64 Limit = Signed ? UINT64{INT64_MAX} + Negative : (Negative ? 0 : UINT64_MAX);
  if (Magnitude > Limit)
    return std::nullopt;
  return Negative ? 0 - Magnitude : Magnitude;
}

std::u16string FormatDateText(const EFI_TIME& Date) {
  return PaddedDecimalText(Date.Month, 2) + u'/' + PaddedDecimalText(Date.Day, 2) + u'/' +
         PaddedDecimalText(Date.Year, 4);
}

}  // namespace

bool IsSignedStyle(ValueStyle Style) {
  // The range test needs the signed styles to stay next to each other in ValueStyle.
  return Style >= ValueStyle::Signed8 && Style <= ValueStyle::Signed64;
}

bool IsNumberStyle(ValueStyle Style) {
  return IsSignedStyle(Style) || (Style >= ValueStyle::Unsigned8 && Style <= ValueStyle::Unsigned64);
}

UINT64 ReadNumericValue(UINT64 Bits, ValueStyle Style) {
  switch (Style) {
    case ValueStyle::Unsigned8: return static_cast<UINT8>(Bits);
    case ValueStyle::Unsigned16: return static_cast<UINT16>(Bits);
    case ValueStyle::Unsigned32: return static_cast<UINT32>(Bits);
    // The signed cast extends the sign: 0xFF reads as -1 here, but as 255 in Unsigned8.
    case ValueStyle::Signed8: return static_cast<INT8>(Bits);
    case ValueStyle::Signed16: return static_cast<INT16>(Bits);
    case ValueStyle::Signed32: return static_cast<INT32>(Bits);
    default: return Bits;
  }
}

std::u16string IntToDecimalText(INT64 Number) {
  const auto Bits = static_cast<UINT64>(Number);
  // Negating the unsigned bits also works for INT64_MIN, whose magnitude no INT64 can hold.
  return Number < 0 ? u'-' + DigitsOf(0 - Bits, 10) : DigitsOf(Bits, 10);
}

std::u16string PaddedDecimalText(UINT64 Number, size_t Digits) {
  std::u16string Text = DigitsOf(Number, 10);
  // Pads but never cuts: 7 in two digits is 07, 123 stays 123.
  if (Text.size() < Digits)
    Text.insert(0, Digits - Text.size(), u'0');
  return Text;
}

std::u16string FormatNumberText(UINT64 Bits, ValueStyle Style, CharacterKind Characters) {
  const UINT64 Number = ReadNumericValue(Bits, Style);
  if (Characters == CharacterKind::Hexadecimal)
    return DigitsOf(Number, 16);
  return IsSignedStyle(Style) ? IntToDecimalText(static_cast<INT64>(Number)) : DigitsOf(Number, 10);
}

std::u16string FormatTimeText(const EFI_TIME& Time, bool Short) {
  const std::u16string Text = PaddedDecimalText(Time.Hour, 2) + u':' + PaddedDecimalText(Time.Minute, 2);
  return Short ? Text : Text + u':' + PaddedDecimalText(Time.Second, 2);
}

std::u16string FormatItemValue(const ItemValue& Value, ValueStyle Style, CharacterKind Characters) {
  if (!Value.HasValue())
    return {};
  if (IsNumberStyle(Style))
    return FormatNumberText(Value.AsNumber(), Style, Characters);

  switch (Style) {
    case ValueStyle::Text:
    case ValueStyle::OneOf:
    case ValueStyle::Password:
    case ValueStyle::ReadOnlyText: return std::u16string(Value.AsText());
    case ValueStyle::OnOff: return Value.AsNumber() != 0 ? u"1" : u"0";
    case ValueStyle::Date: return FormatDateText(Value.AsTime());
    case ValueStyle::Time:
    case ValueStyle::ShortTime: return FormatTimeText(Value.AsTime(), Style == ValueStyle::ShortTime);
    default: return {};
  }
}

std::optional<UINT64> ParseHexText(std::u16string_view Text) {
  UINT64 Number = 0;
  for (const CHAR16 Character : Text) {
    const int Digit = HexDigitValue(Character);
    // Unlike in the decimal parser, one foreign character rejects the whole text.
    if (Digit < 0 || !AppendDigit(Number, 16, Digit))
      return std::nullopt;
  }
  return Number;
}

ItemValue ParseValueText(std::u16string_view Text, ValueStyle Style, CharacterKind Characters) {
  if (IsNumberStyle(Style)) {
    const auto Number =
        Characters == CharacterKind::Hexadecimal ? ParseHexText(Text) : ParseDecimalText(Text, IsSignedStyle(Style));
    return Number ? ItemValue::Number(*Number) : ItemValue();
  }
  if (Style == ValueStyle::Text || Style == ValueStyle::OneOf || Style == ValueStyle::Password)
    return ItemValue::Text(Text);
  return {};
}

UINT16 CountValueDigits(UINT64 Bits, CharacterKind Characters, ValueStyle Style) {
  // Zero counts as no digits, though it would print as one. A decimal -12 counts 3, sign included.
  if (ReadNumericValue(Bits, Style) == 0)
    return 0;
  return static_cast<UINT16>(FormatNumberText(Bits, Style, Characters).size());
}
