#include "toolkit/widgets/option_tags.h"

#include "engine/support/numbers.h"
#include "toolkit/widgets/value_format.h"

namespace {

constexpr size_t kModeAt = 2;
constexpr size_t kLengthAt = 4;
constexpr size_t kLengthDigits = 2;
constexpr size_t kColourDigits = 8;

constexpr size_t kTaggedListSize = 3;
constexpr size_t kColourLetterAt = 7;
constexpr size_t kDisplayTagSize = 13;
constexpr raster::Argb kAlertRed = 0xFFFF0037;

constexpr size_t kTextColourAt = 7;
constexpr size_t kFillColourAt = 16;
constexpr size_t kColourTagSize = 25;

// Only 0-9 and A-F are digits here; anything else counts as 0.
UINT32 ReadHexField(std::u16string_view Tag, size_t At, size_t Digits) {
  UINT32 Value = 0;
  for (const CHAR16 Character : Tag.substr(At, Digits))
    Value = Value * 16 + (Character <= u'F' && HexDigitValue(Character) > 0 ? HexDigitValue(Character) : 0);
  return Value;
}

std::u16string_view TextAfterTag(std::u16string_view Option, size_t TagSize) {
  return Option.substr(TagSize, ReadHexField(Option, kLengthAt, kLengthDigits));
}

}  // namespace

bool HasOptionTag(std::u16string_view Option) {
  return Option.size() >= kDisplayTagSize && Option.starts_with(u"[:") && Option[kDisplayTagSize - 1] == u']';
}

std::optional<DISPLAY_TAG> FindDisplayTag(const OPTION_LIST& List) {
  if (List.Options.size() != kTaggedListSize || !HasOptionTag(List.Options.back()))
    return std::nullopt;
  const std::u16string_view Option = List.Options.back();
  return DISPLAY_TAG{.Active = Option[kModeAt] != u'N',
                     .Colour = Option[kColourLetterAt] == u'R' ? kAlertRed : raster::kWhite,
                     .Text = TextAfterTag(Option, kDisplayTagSize)};
}

std::optional<COLOUR_TAG> ParseColourTag(std::u16string_view Option) {
  if (Option.size() < kColourTagSize || !Option.starts_with(u"[:C"))
    return std::nullopt;
  const COLOUR_TAG Tag{.TextColour = ReadHexField(Option, kTextColourAt, kColourDigits),
                       .FillColour = ReadHexField(Option, kFillColourAt, kColourDigits),
                       .Text = TextAfterTag(Option, kColourTagSize)};
  return Tag.Text.empty() ? std::nullopt : std::optional(Tag);
}
