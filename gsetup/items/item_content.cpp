#include "gsetup/items/item_content.h"

ITEM_CONTENT TextContent(std::u16string_view Text) {
  return {ValueStyle::Text, ItemValue::Text(Text)};
}

ITEM_CONTENT ListContent(std::vector<std::u16string> Rows, UINTN Selected) {
  return {ValueStyle::OneOf, ItemValue::Number(Selected), OPTION_LIST{std::move(Rows)}};
}

ITEM_CONTENT TextFieldContent(std::u16string_view Text, UINT16 MaximumLength) {
  return {ValueStyle::Text, ItemValue::Text(Text), TEXT_LIMITS{.MaximumLength = MaximumLength}};
}

ITEM_CONTENT PasswordFieldContent(std::u16string_view Text, UINT16 MaximumLength) {
  return {ValueStyle::Password, ItemValue::Text(Text),
          TEXT_LIMITS{.MaximumLength = MaximumLength, .CommitsPassword = true}};
}

ITEM_CONTENT NumberFieldContent(INT16 Value, INT16 Minimum, INT16 Maximum) {
  return {ValueStyle::Signed16, ItemValue::Number(Value),
          NUMBER_RANGE{.Minimum = static_cast<UINT64>(Minimum), .Maximum = static_cast<UINT64>(Maximum), .Step = 1}};
}

ITEM_CONTENT SwitchContent(bool On) {
  return {ValueStyle::OnOff, ItemValue::Number(On)};
}

ITEM_CONTENT ProgressContent(UINTN Percent) {
  return {ValueStyle::Signed64, ItemValue::Number(Percent)};
}

ITEM_CONTENT OrderContent(std::span<const UINT16> Ids) {
  return {ValueStyle::Opaque, ItemValue::Order(Ids)};
}
