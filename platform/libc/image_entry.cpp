#include "platform/libc/image_entry.h"

// The linker's list: a marker, the constructors from last to first, and a null.
extern "C" void (*__CTOR_LIST__[])();

namespace {

void RunStaticConstructors() {
  UINTN Count = 0;
  while (__CTOR_LIST__[Count + 1])
    ++Count;
  for (; Count > 0; --Count)
    __CTOR_LIST__[Count]();
}

}  // namespace

extern "C" EFI_STATUS EfiMain(EFI_HANDLE Image, EFI_SYSTEM_TABLE* SystemTable) {
  AttachToFirmware(Image, SystemTable);
  RunStaticConstructors();
  return ImageMain();
}
