// Logs what the pointer protocol reports, reading it as seldom as a busy setup would.
#include "board/debug_log/debug_log.h"
#include "platform/protocols/pointer_device.h"
#include "tests/machine/firmware/probe.h"

namespace {

void Probe() {
  constexpr UINTN kSlowFrameMicroseconds = 300'000;
  auto* Pointer = LocateProtocol<POINTER_DEVICE_PROTOCOL>();
  Pointer->SetScreenArea(Pointer, 0, 0, 1024, 768);
  Pointer->Start(Pointer, POINTER_DEVICE_PROTOCOL::kStartMode);
  for (std::u16string Last;; gBS->Stall(kSlowFrameMicroseconds)) {
    INT32 X, Y, Z;
    POINTER_BUTTON_STATE Buttons;
    Pointer->Refresh(Pointer);
    Pointer->GetPosition(Pointer, &X, &Y, &Z);
    Pointer->GetButtonState(Pointer, &Buttons);
    const std::u16string Reading = FormatText(u"%d,%d state %d", X, Y, Buttons);
    if (Reading != Last)
      board::Log(u"pointer: %s", Reading);
    Last = Reading;
  }
}

}  // namespace

EFI_STATUS ImageMain() {
  return rig::RunInsteadOfBootFlow(Probe);
}
