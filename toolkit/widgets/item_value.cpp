#include "toolkit/widgets/item_value.h"

#include <algorithm>
#include <tuple>

namespace {

auto DateAndTime(const EFI_TIME& Time) {
  return std::tuple(Time.Year, Time.Month, Time.Day, Time.Hour, Time.Minute, Time.Second);
}

}  // namespace

void WipeText(std::u16string& Text) {
  Text.resize(Text.capacity());
  for (volatile CHAR16& Character : Text)
    Character = 0;
  Text.clear();
}

ItemValue& ItemValue::operator=(ItemValue Other) {
  Wipe();
  mValue = std::move(Other.mValue);
  return *this;
}

ItemValue::~ItemValue() {
  Wipe();
}

void ItemValue::Wipe() {
  if (auto* Held = std::get_if<std::u16string>(&mValue))
    WipeText(*Held);
}

UINT64 ItemValue::AsNumber() const {
  const auto* Held = std::get_if<UINT64>(&mValue);
  return Held ? *Held : 0;
}

std::u16string_view ItemValue::AsText() const {
  const auto* Held = std::get_if<std::u16string>(&mValue);
  return Held ? std::u16string_view(*Held) : u"";
}

EFI_TIME ItemValue::AsTime() const {
  const auto* Held = std::get_if<EFI_TIME>(&mValue);
  return Held ? *Held : EFI_TIME{};
}

std::span<const UINT16> ItemValue::AsOrder() const {
  const auto* Held = std::get_if<std::vector<UINT16>>(&mValue);
  return Held ? *Held : std::span<const UINT16>();
}

WidgetItemId ItemValue::AsItem() const {
  const auto* Held = std::get_if<WidgetItemId>(&mValue);
  return Held ? *Held : nullptr;
}

bool ItemValue::operator==(const ItemValue& Other) const {
  const auto Ids = AsOrder();
  const auto OtherIds = Other.AsOrder();
  return mValue.index() == Other.mValue.index() && AsNumber() == Other.AsNumber() && AsText() == Other.AsText() &&
         DateAndTime(AsTime()) == DateAndTime(Other.AsTime()) && AsItem() == Other.AsItem() &&
         std::equal(Ids.begin(), Ids.end(), OtherIds.begin(), OtherIds.end());
}
