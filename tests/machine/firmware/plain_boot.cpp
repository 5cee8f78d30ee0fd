// Boots in place of the product as plainly as a boot manager can: the default boot file of the volume that the first
// active option of BootOrder names. The benchmarks weigh a boot with the product against one with this.
#include "engine/boot/boot_options.h"
#include "engine/boot/boot_paths.h"
#include "engine/boot/launch.h"
#include "engine/support/variables.h"
#include "platform/uefi/files.h"
#include "tests/machine/firmware/probe.h"

namespace {

// Null for a missing or inactive option, or one that names no volume.
EFI_HANDLE VolumeOfOption(UINT16 Number) {
  const auto Option =
      ParseLoadOption(Number, ReadVariableAlloc(BootOptionVariableName(Number).c_str(), EFI_GLOBAL_VARIABLE));
  if (!Option || !Option->IsActive())
    return nullptr;
  return LocateDeviceOnPath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, Option->DevicePath());
}

void BootFirstActiveOption() {
  for (const UINT16 Number : ReadBootOrder()) {
    EFI_HANDLE Volume = VolumeOfOption(Number);
    EFI_HANDLE Image = nullptr;
    if (Volume == nullptr || EFI_ERROR(LoadBootImage(FilePathDevicePath(Volume, kDefaultBootFile).get(), Image)))
      continue;
    WriteVariable(u"BootCurrent", EFI_GLOBAL_VARIABLE, kVolatileRuntimeVariable, Number);
    gBS->StartImage(Image, nullptr, nullptr);
  }
}

}  // namespace

EFI_STATUS ImageMain() {
  return rig::RunInsteadOfBootFlow(BootFirstActiveOption);
}
