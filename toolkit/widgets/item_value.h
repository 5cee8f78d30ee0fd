// What a widget is fed with: an item's value, the style in which to show it, and the record that describes the values
// it may take.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/uefi/types.h"

// Names a widget's item to its callback. Null means none.
using WidgetItemId = void*;

enum class ValueStyle : UINT32 {
  None = 0,
  Unsigned8 = 101,
  Unsigned16 = 102,
  Unsigned32 = 103,
  Unsigned64 = 104,
  Text = 105,
  OneOf = 106,  // the value is the index of an option
  OnOff = 107,
  Date = 108,
  Time = 109,
  Signed8 = 110,
  Signed16 = 111,
  Signed32 = 112,
  Signed64 = 113,
  Password = 114,
  ReadOnlyText = 115,
  ShortTime = 116,  // hours and minutes
  Opaque = 117,     // has no text form
};

enum class CharacterKind : UINT8 { SignedDecimal = 0, UnsignedDecimal = 16, Hexadecimal = 32 };

// Overwrites a text's whole storage and leaves it empty.
void WipeText(std::u16string& Text);

// One value, or none. Asking for another form than the one it holds gives zero or empty. A text may be a password,
// so it is wiped when the value goes.
class ItemValue {
 public:
  ItemValue() = default;
  ItemValue(const ItemValue&) = default;
  ItemValue(ItemValue&&) = default;
  ItemValue& operator=(ItemValue Other);
  ~ItemValue();

  // Also an option's index, an on/off state or a character. Bits above the value style's width are ignored.
  static ItemValue Number(UINT64 Value) { return ItemValue(Value); }
  static ItemValue Text(std::u16string_view Value) { return ItemValue(std::u16string(Value)); }
  static ItemValue Text(const CHAR16* Value) { return Text(std::u16string_view(Value ? Value : u"")); }
  static ItemValue Time(const EFI_TIME& Value) { return ItemValue(Value); }
  // The ids of a reorder list's rows.
  static ItemValue Order(std::span<const UINT16> Ids) { return ItemValue(std::vector<UINT16>(Ids.begin(), Ids.end())); }
  static ItemValue Item(WidgetItemId Id) { return ItemValue(Id); }

  bool HasValue() const { return !std::holds_alternative<std::monostate>(mValue); }
  UINT64 AsNumber() const;
  std::u16string_view AsText() const;  // followed by a terminator
  EFI_TIME AsTime() const;
  std::span<const UINT16> AsOrder() const;
  WidgetItemId AsItem() const;

  bool operator==(const ItemValue& Other) const;

 private:
  using Storage = std::variant<std::monostate, UINT64, std::u16string, EFI_TIME, std::vector<UINT16>, WidgetItemId>;

  explicit ItemValue(Storage Value) : mValue(std::move(Value)) {}
  void Wipe();

  Storage mValue;
};

// Which data record an item asks for.
enum class ItemDataKind : UINT32 {
  None = 0,
  TextLimits = 201,
  OptionList = 202,
  Signed8 = 204,
  Signed16 = 205,
  Signed32 = 206,
  Signed64 = 207,
  Unsigned8 = 208,
  Unsigned16 = 209,
  Unsigned32 = 210,
  Unsigned64 = 211,
};

struct TEXT_LIMITS {
  UINT16 MinimumLength = 0;
  UINT16 MaximumLength = 0;
  bool CommitsPassword = false;  // a password box reports its text on Enter, not only key by key

  bool operator==(const TEXT_LIMITS&) const = default;
};

struct OPTION_LIST {
  std::vector<std::u16string> Options;
  std::optional<std::u16string> Title = {};  // shown by a closed drop-down in place of the selected option

  bool operator==(const OPTION_LIST&) const = default;
};

// The bounds are read by the widget's value style: at its width, and as signed when it is.
struct NUMBER_RANGE {
  UINT64 Minimum = 0;
  UINT64 Maximum = 0;
  UINT64 Step = 0;
  CharacterKind Characters = CharacterKind::SignedDecimal;

  bool operator==(const NUMBER_RANGE&) const = default;
};

using ItemData = std::variant<std::monostate, TEXT_LIMITS, OPTION_LIST, NUMBER_RANGE>;
