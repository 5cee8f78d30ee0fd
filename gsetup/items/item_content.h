// What an item shows: its value, the style of that value and the limits or options that go with it.
#pragma once

#include "toolkit/widgets/item_value.h"

struct ITEM_CONTENT {
  ValueStyle Style = ValueStyle::None;  // None leaves the widget as it is
  ItemValue Value = {};
  ItemData Data = {};
};

// A label, a button's title or a read-out.
ITEM_CONTENT TextContent(std::u16string_view Text);

// The rows of a list box or the options of a drop-down.
ITEM_CONTENT ListContent(std::vector<std::u16string> Rows, UINTN Selected = 0);

// Edit boxes.
ITEM_CONTENT TextFieldContent(std::u16string_view Text, UINT16 MaximumLength);
ITEM_CONTENT PasswordFieldContent(std::u16string_view Text, UINT16 MaximumLength);
ITEM_CONTENT NumberFieldContent(INT16 Value, INT16 Minimum, INT16 Maximum);

ITEM_CONTENT SwitchContent(bool On);
ITEM_CONTENT ProgressContent(UINTN Percent);

// The ids of a reorder list's rows, in the order of its children.
ITEM_CONTENT OrderContent(std::span<const UINT16> Ids);
