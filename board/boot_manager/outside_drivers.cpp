#include "board/boot_manager/outside_drivers.h"

#include <algorithm>

#include "board/debug_log/debug_log.h"
#include "engine/boot/boot_options.h"
#include "engine/support/variables.h"
#include "platform/byte_reader.h"
#include "platform/uefi/images.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

// Where the core lists the images that it declined to start before End-of-DXE.
struct EFI_DEFERRED_IMAGE_LOAD_PROTOCOL {
  static constexpr EFI_GUID kGuid = "15853D7C-3DDF-43E0-A1CB-EBF85B8F872C"_guid;

  EFI_STATUS(*GetImageInfo)
  (EFI_DEFERRED_IMAGE_LOAD_PROTOCOL* This, UINTN ImageIndex, EFI_DEVICE_PATH_PROTOCOL** ImageDevicePath, void** Image,
   UINTN* ImageSize, BOOLEAN* BootOption);
};

// The options stay for as long as the firmware runs, since a driver may keep them.
EFI_STATUS StartDriverImage(EFI_DEVICE_PATH_PROTOCOL* Path, void* Image, UINTN Size, ByteSpan Options = {}) {
  EFI_HANDLE Handle = nullptr;
  const EFI_STATUS Status = gBS->LoadImage(false, gImageHandle, Path, Image, Size, &Handle);
  if (EFI_ERROR(Status)) {
    // Secure Boot may load an image that it then forbids to start.
    if (Handle != nullptr)
      gBS->UnloadImage(Handle);
    return Status;
  }
  void* Kept = nullptr;
  if (!Options.empty() && !EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, Options.size(), &Kept))) {
    std::copy(Options.begin(), Options.end(), static_cast<UINT8*>(Kept));
    auto* Loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(Handle);
    Loaded->LoadOptions = Kept;
    Loaded->LoadOptionsSize = static_cast<UINT32>(Options.size());
  }
  return gBS->StartImage(Handle, nullptr, nullptr);
}

// A driver that started late may then take over controllers that other drivers hold.
void DisconnectEveryController() {
  Log(u"board: disconnecting every controller");
  for (EFI_HANDLE Handle : HandleList::All())
    gBS->DisconnectController(Handle, nullptr, nullptr);
}

}  // namespace

void StartDeferredDrivers() {
  for (EFI_HANDLE Handle : HandleList(EFI_DEFERRED_IMAGE_LOAD_PROTOCOL::kGuid)) {
    auto* Deferred = HandleProtocol<EFI_DEFERRED_IMAGE_LOAD_PROTOCOL>(Handle);
    EFI_DEVICE_PATH_PROTOCOL* Path = nullptr;
    void* Image = nullptr;
    UINTN Size = 0;
    BOOLEAN BootOption = false;
    for (UINTN Index = 0; !EFI_ERROR(Deferred->GetImageInfo(Deferred, Index, &Path, &Image, &Size, &BootOption));
         ++Index) {
      // A boot application waits for the user to choose it.
      if (BootOption)
        continue;
      const EFI_STATUS Status = StartDriverImage(Path, Image, Size);
      Log(u"board: deferred driver %d: %r", Index, Status);
    }
  }
}

bool StartDriverOptions() {
  bool Started = false;
  bool Reconnect = false;
  const PoolBuffer Order = ReadVariableAlloc(u"DriverOrder", EFI_GLOBAL_VARIABLE);
  ByteReader Numbers(Order.Span());
  while (Numbers.Remaining() >= sizeof(UINT16)) {
    const UINT16 Number = Numbers.U16();
    const PoolBuffer Variable = ReadVariableAlloc(DriverOptionVariableName(Number).c_str(), EFI_GLOBAL_VARIABLE);
    const std::optional<BOOT_OPTION_RECORD> Option = ParseLoadOption(Number, Variable.Span());
    if (!Option || !Option->IsActive())
      continue;
    auto* Path = const_cast<EFI_DEVICE_PATH_PROTOCOL*>(Option->DevicePath());
    const EFI_STATUS Status = StartDriverImage(Path, nullptr, 0, Option->OptionalData);
    Log(u"board: Driver%04X: %r", Number, Status);
    Started |= !EFI_ERROR(Status);
    Reconnect |= !EFI_ERROR(Status) && (Option->Attributes & LOAD_OPTION_FORCE_RECONNECT) != 0;
  }
  if (Reconnect)
    DisconnectEveryController();
  return Started;
}

}  // namespace board
