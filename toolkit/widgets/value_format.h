// Turns item values into the texts that widgets show, and edited texts back into values.
#pragma once

#include "toolkit/widgets/item_value.h"

bool IsSignedStyle(ValueStyle Style);
bool IsNumberStyle(ValueStyle Style);

// The number cut to the style's width and, for a signed style, sign-extended to 64 bits again.
UINT64 ReadNumericValue(UINT64 Bits, ValueStyle Style);

// Empty when there is no value, or when the style has no text form.
std::u16string FormatItemValue(const ItemValue& Value, ValueStyle Style,
                               CharacterKind Characters = CharacterKind::SignedDecimal);
std::u16string FormatNumberText(UINT64 Bits, ValueStyle Style, CharacterKind Characters);
std::u16string FormatTimeText(const EFI_TIME& Time, bool Short);
std::u16string IntToDecimalText(INT64 Number);
std::u16string PaddedDecimalText(UINT64 Number, size_t Digits);

// A number keeps all its 64 bits, so that the caller can test its range before it is cut to the style's width. There
// is no value when the text does not fit 64 bits of the style's signedness, or when the style is not edited as text.
ItemValue ParseValueText(std::u16string_view Text, ValueStyle Style, CharacterKind Characters);
std::optional<UINT64> ParseHexText(std::u16string_view Text);

// The characters that the number needs, its minus sign included. Zero needs none.
UINT16 CountValueDigits(UINT64 Bits, CharacterKind Characters, ValueStyle Style);
