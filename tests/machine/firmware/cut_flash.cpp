// A flash driver that writes as the board's own does, until the power fails: after as many progress reports as the
// variable "CutFlashAfter" says, it logs "cut: the power fails" and stops the processor, and the test switches the
// machine off.
#include "board/debug_log/debug_log.h"
#include "board/flash/flash_driver.h"
#include "engine/support/variables.h"
#include "platform/hardware.h"
#include "platform/libc/image_entry.h"
#include "platform/protocols/flash.h"
#include "platform/uefi/services.h"

namespace {

constexpr EFI_GUID kCutVendor = "5F0C3A92-8D1E-4B67-9A24-C3E7B1D05F68"_guid;

FLASH_PROTOCOL::Operation gBoardFlash;
void (*gProgress)();
UINT32 gReportsLeft;

void CountReport() {
  if (gReportsLeft-- == 0) {
    board::Log(u"cut: the power fails");
    HaltProcessor();
  }
  gProgress();
}

INT32 FlashUntilCut(const void* Image, void (*Progress)(), UINTN Mode) {
  gProgress = Progress;
  return gBoardFlash(Image, CountReport, Mode);
}

}  // namespace

EFI_STATUS ImageMain() {
  const EFI_STATUS Status = board::StartFlashDriver();
  auto* Driver = HandleProtocol<FLASH_PROTOCOL>(gImageHandle);
  gBoardFlash = Driver->Flash;
  gReportsLeft = ReadVariable<UINT32>(u"CutFlashAfter", kCutVendor).value_or(0);
  Driver->Flash = FlashUntilCut;
  return Status;
}
