// Stands for an operating system: leaves the boot services, and then tries to get at the setup passwords.
#include "board/debug_log/debug_log.h"
#include "engine/support/print.h"
#include "engine/support/variables.h"
#include "platform/hardware.h"
#include "platform/libc/image_entry.h"
#include "platform/protocols/engine_settings.h"

namespace {

EFI_STATUS LeaveBootServices() {
  static UINT64 Map[4096];
  UINTN Size = sizeof(Map), Key, DescriptorSize;
  UINT32 Version;
  gBS->GetMemoryMap(&Size, reinterpret_cast<EFI_MEMORY_DESCRIPTOR*>(Map), &Key, &DescriptorSize, &Version);
  return gBS->ExitBootServices(gImageHandle, Key);
}

// There is no pool any more.
void Report(const CHAR16* Attempt, bool Succeeded) {
  CHAR16 Line[64];
  FormatUnicodeN(Line, std::size(Line), u"os: %s %s\n", Attempt, Succeeded ? u"succeeded" : u"failed");
  board::WriteLog(Line);
}

bool Overwrite(UINT32 Attributes) {
  return !EFI_ERROR(WriteVariable(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid, Attributes, ENGINE_SETTINGS{}));
}

}  // namespace

EFI_STATUS ImageMain() {
  Report(u"exit", !EFI_ERROR(LeaveBootServices()) || !EFI_ERROR(LeaveBootServices()));
  Report(u"read", ReadVariable<ENGINE_SETTINGS>(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid).has_value());
  Report(u"write", Overwrite(kStoredBootVariable) || Overwrite(kStoredRuntimeVariable));
  Report(u"delete", !EFI_ERROR(DeleteVariable(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid)));
  HaltProcessor();
}
