#include "gsetup/easy/edited_boot_order.h"

#include <algorithm>
#include <utility>

#include "engine/board_hooks/board_helper.h"
#include "engine/boot/boot_options.h"

namespace {

OptionOrder gEditedBootOrder;

MutableByteSpan FindCachedBootOrder() {
  return FindCachedVariable(u"BootOrder", EFI_GLOBAL_VARIABLE);
}

OptionOrder GetCurrentOrder() {
  return gEditedBootOrder.empty() ? ParseOrder(FindCachedBootOrder()) : gEditedBootOrder;
}

// In the cache a disabled entry is a number that no option has.
bool IsShown(UINT16 Number) {
  const BOOT_OPTION_RECORD* Option = FindBootOption(Number);
  return Option && !Option->IsHidden();
}

}  // namespace

std::vector<UINT16> GetShownBootOptions() {
  OptionOrder Order = GetCurrentOrder();
  std::erase_if(Order, [](UINT16 Number) { return !IsShown(Number); });
  return Order;
}

void ReorderShownBootOptions(std::span<const UINT16> Numbers) {
  const OptionOrder Shown = GetShownBootOptions();
  if (std::equal(Shown.begin(), Shown.end(), Numbers.begin(), Numbers.end()) ||
      !std::is_permutation(Shown.begin(), Shown.end(), Numbers.begin(), Numbers.end()))
    return;
  gEditedBootOrder = GetCurrentOrder();
  auto Next = Numbers.begin();
  for (UINT16& Slot : gEditedBootOrder) {
    if (IsShown(Slot))
      Slot = *Next++;
  }
}

void StoreEditedBootOrder() {
  const OptionOrder Order = std::exchange(gEditedBootOrder, {});
  const ByteSpan Edited = BytesOfElements(Order);
  if (const MutableByteSpan Cached = FindCachedBootOrder(); Cached.size() == Edited.size())
    std::copy(Edited.begin(), Edited.end(), Cached.begin());
}

// The dragged order has the cache's placeholders, so the disabled options' numbers must come from storage.
std::vector<UINT16> TakeEditedBootOrder() {
  const OptionOrder Edited = std::exchange(gEditedBootOrder, {});
  if (Edited.empty())
    return {};
  OptionOrder Order = ReadBootOrder();
  const auto PlaceOf = [&](UINT16 Number) { return std::find(Edited.begin(), Edited.end(), Number); };
  OptionOrder Moved = Order;
  std::erase_if(Moved, [&](UINT16 Number) { return PlaceOf(Number) == Edited.end(); });
  std::sort(Moved.begin(), Moved.end(), [&](UINT16 First, UINT16 Second) { return PlaceOf(First) < PlaceOf(Second); });
  for (auto Next = Moved.begin(); UINT16 & Slot : Order) {
    if (PlaceOf(Slot) != Edited.end())
      Slot = *Next++;
  }
  return Order;
}

void DiscardEditedBootOrder() {
  gEditedBootOrder = {};
}
