// A flash driver that accepts what the board's own does, and then cannot write.
#include "board/flash/flash_driver.h"
#include "platform/libc/image_entry.h"
#include "platform/protocols/flash.h"
#include "platform/uefi/services.h"

EFI_STATUS ImageMain() {
  const EFI_STATUS Status = board::StartFlashDriver();
  auto* Driver = HandleProtocol<FLASH_PROTOCOL>(gImageHandle);
  Driver->Info->ErrorText = "The chip is write-protected.";
  Driver->Flash = [](auto...) { return 1; };
  return Status;
}
