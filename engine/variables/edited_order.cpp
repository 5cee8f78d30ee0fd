#include "engine/variables/edited_order.h"

#include <algorithm>

#include "platform/byte_reader.h"

UINT16 gBootOptionPlaceholder = UINT16_MAX;
UINT16 gDriverOptionPlaceholder = UINT16_MAX;

OptionOrder ParseOrder(ByteSpan Bytes) {
  OptionOrder Order(Bytes.size() / sizeof(UINT16));
  ByteReader Reader(Bytes);
  for (UINT16& Number : Order)
    Number = Reader.U16();
  return Order;
}

void EditOrder(std::span<UINT16> Order, UINTN Slot, UINT16 Choice, UINT16 Placeholder) {
  if (Slot >= Order.size() || Order[Slot] == Choice)
    return;
  const auto Edited = Order.begin() + static_cast<INTN>(Slot);
  const auto Chosen = std::find(Order.begin(), Order.end(), Choice);

  if (Choice == Placeholder) {
    *Edited = Placeholder;
    std::rotate(Edited, Edited + 1, Order.end());
  } else if (*Edited != Placeholder && Chosen != Order.end()) {
    std::iter_swap(Edited, Chosen);
  } else if (*Edited != Placeholder) {
    *Edited = Choice;
  } else if (Chosen != Order.end()) {
    // It becomes the last enabled entry.
    std::rotate(Chosen, Chosen + 1, std::find(Chosen, Order.end(), Placeholder));
  } else {
    *std::find(Order.begin(), Order.end(), Placeholder) = Choice;
  }
}
