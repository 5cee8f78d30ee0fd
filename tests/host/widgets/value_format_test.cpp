#include "toolkit/widgets/value_format.h"

#include <gtest/gtest.h>

#include "toolkit/widgets/number_rules.h"
#include "toolkit/widgets/option_tags.h"
#include "toolkit/widgets/properties.h"

namespace {

using enum ValueStyle;
using enum CharacterKind;

constexpr UINT64 kTopBit = UINT64{1} << 63;
constexpr UINT64 Bits(INT64 Number) {
  return static_cast<UINT64>(Number);
}

TEST(ValueFormat, ShowsEachStyle) {
  const ItemValue When = ItemValue::Time({.Year = 2024, .Month = 3, .Day = 7, .Hour = 9, .Minute = 5, .Second = 59});
  const struct {
    ItemValue Value;
    ValueStyle Style;
    std::u16string Expected;
    CharacterKind Characters = SignedDecimal;
  } Cases[] = {
      {ItemValue::Number(0xFF), Signed8, u"-1"},
      {ItemValue::Number(0x1FF), Unsigned8, u"255"},
      {ItemValue::Number(0x8000), Signed16, u"-32768"},
      {ItemValue::Number(kTopBit), Unsigned64, u"9223372036854775808", UnsignedDecimal},
      {ItemValue::Number(kTopBit), Signed64, u"-9223372036854775808"},
      {ItemValue::Number(0xFEDCBA9876543211), Unsigned64, u"FEDCBA9876543211", Hexadecimal},
      {ItemValue::Number(0), Unsigned32, u"0", Hexadecimal},
      {ItemValue::Number(7), OnOff, u"1"},
      {When, Date, u"03/07/2024"},
      {When, Time, u"09:05:59"},
      {When, ShortTime, u"09:05"},
      {ItemValue::Text(u"abc"), ReadOnlyText, u"abc"},
      {ItemValue::Text(u"abc"), Opaque, u""},
      {{}, Unsigned8, u""},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(FormatItemValue(Case.Value, Case.Style, Case.Characters), Case.Expected);
}

TEST(ValueFormat, ParsesNumbersExactlyOrNotAtAll) {
  const struct {
    std::u16string Text;
    ValueStyle Style;
    CharacterKind Characters;
    std::optional<UINT64> Expected;
  } Cases[] = {
      {u"1f", Unsigned8, Hexadecimal, 31},
      {u"1G", Unsigned8, Hexadecimal, {}},
      {u"FEDCBA9876543211", Unsigned64, Hexadecimal, 0xFEDCBA9876543211},
      {u"10000000000000000", Unsigned64, Hexadecimal, {}},
      {u" -12x", Signed8, SignedDecimal, Bits(-12)},
      {u"300", Unsigned8, UnsignedDecimal, 300},
      {u"-1", Unsigned64, UnsignedDecimal, {}},
      {u"18446744073709551615", Unsigned64, UnsignedDecimal, UINT64_MAX},
      {u"18446744073709551616", Unsigned64, UnsignedDecimal, {}},
      {u"-9223372036854775808", Signed64, SignedDecimal, kTopBit},
      {u"9223372036854775808", Signed64, SignedDecimal, {}},
      // Only the digits themselves count, not characters whose low byte looks like one.
      {u"\u0141", Unsigned8, Hexadecimal, {}},
      {u"\u0137\u0131", Unsigned8, UnsignedDecimal, 0},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(ParseValueText(Case.Text, Case.Style, Case.Characters),
              Case.Expected ? ItemValue::Number(*Case.Expected) : ItemValue())
        << testing::PrintToString(Case.Text);
  }
}

TEST(ValueFormat, CountsTheCharactersOfANumber) {
  EXPECT_EQ(CountValueDigits(Bits(-123), SignedDecimal, Signed8), 4);
  EXPECT_EQ(CountValueDigits(0x1FF, Hexadecimal, Unsigned8), 2);
  EXPECT_EQ(CountValueDigits(0, SignedDecimal, Signed64), 0);
}

TEST(NumberRules, NeverWrapAround) {
  const NumberRules Wide({0, UINT64_MAX, 1000}, Unsigned64);
  EXPECT_EQ(Wide.StepValue(0, true), 1000u);
  EXPECT_EQ(Wide.StepValue(999, false), 999u);
  EXPECT_EQ(Wide.StepValue(UINT64_MAX - 999, true), UINT64_MAX - 999);
  EXPECT_EQ(Wide.MaximumLength(), 20);

  const NumberRules Signed({.Minimum = 0xEC, .Maximum = 20, .Step = 3}, Signed8);
  EXPECT_TRUE(Signed.IsValueInRange(Bits(-20)));
  EXPECT_FALSE(Signed.IsValueInRange(Bits(-21)));
  EXPECT_EQ(Signed.StepValue(1, false), Bits(-2));
  EXPECT_EQ(Signed.SnapValueToStep(0), Bits(-2));
  EXPECT_EQ(Signed.MaximumLength(), 3);
}

TEST(OptionTags, AreBoundedByTheRealLength) {
  EXPECT_EQ(ParseColourTag(u"[:C:FF:FF112233:FF445566]ab")->Text, u"ab");
  EXPECT_EQ(ParseColourTag(u"[:C:01:FF112233:FF445566]ab")->FillColour, 0xFF445566);
  EXPECT_FALSE(ParseColourTag(u"[:C:04:FF11"));
  EXPECT_FALSE(ParseColourTag(u"[:C:04:FF112233:FF445566]"));
  EXPECT_EQ(FindDisplayTag({{u"a", u"b", u"[:D:FF:R::::]x"}})->Text, u"x");
  EXPECT_FALSE(FindDisplayTag({{u"a", u"b", u"[Auto]"}}));
  EXPECT_FALSE(FindDisplayTag({{u"a", u"[:D:01:R::::]x"}}));
}

TEST(Properties, OnlyLengthsAreScaled) {
  const auto Scaled = [](PROPERTY_ITEM Property) { return Property.Scaled(1.25f, 2); };
  EXPECT_EQ(Scaled({PropertyId::Width, 101}).Int(), 126);
  EXPECT_EQ(Scaled({PropertyId::X, -10}).Int(), -12);
  EXPECT_EQ(Scaled({PropertyId::FontSize, 14}).Int(), 28);
  EXPECT_EQ(Scaled({PropertyId::ListSpacing, 4}).Int(), 4);
  EXPECT_EQ(Scaled({PropertyId::TextColour, 0xFF1CECFF}).Colour(), 0xFF1CECFF);
}

}  // namespace
