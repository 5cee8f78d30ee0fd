#include "board/boot_manager/devices.h"

#include "engine/support/device_paths.h"
#include "engine/support/events.h"
#include "platform/uefi/console.h"
#include "platform/uefi/graphics.h"

namespace board {
namespace {

constexpr EFI_GUID kPciRootBridgeProtocol = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;
// OVMF installs its ACPI tables on this signal.
constexpr EFI_GUID kRootBridgesConnectedGroup = "24A2D66F-EEDD-4086-9042-F26E4797EE69"_guid;
// The console splitter takes up the devices that carry these.
constexpr EFI_GUID kConsoleOutTag = "D3B36F2C-D551-11D4-9A46-0090273FC14D"_guid;
constexpr EFI_GUID kConsoleInTag = "D3B36F2B-D551-11D4-9A46-0090273FC14D"_guid;

// The core holds back option ROMs until End-of-DXE and lists them here.
struct EFI_DEFERRED_IMAGE_LOAD_PROTOCOL {
  static constexpr EFI_GUID kGuid = "15853D7C-3DDF-43E0-A1CB-EBF85B8F872C"_guid;
  EFI_STATUS(*GetImageInfo)
  (EFI_DEFERRED_IMAGE_LOAD_PROTOCOL* This, UINTN ImageIndex, EFI_DEVICE_PATH_PROTOCOL** ImageDevicePath, void** Image,
   UINTN* ImageSize, BOOLEAN* BootOption);
};

void ConnectEach(const HandleList& Handles, bool WithChildren) {
  for (EFI_HANDLE Handle : Handles)
    gBS->ConnectController(Handle, nullptr, nullptr, WithChildren);
}

void AddToConsole(const EFI_GUID& DeviceProtocol, const EFI_GUID& Tag) {
  for (EFI_HANDLE Device : HandleList(DeviceProtocol)) {
    // The splitter's own handles have the same protocols, but no path.
    if (!DevicePathOfHandle(Device))
      continue;
    InstallProtocol<void>(Device, nullptr, Tag);
    gBS->ConnectController(Device, nullptr, nullptr, true);
  }
}

// The grid for which the text screens of the setup are laid out.
void SelectPostTextMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& Output) {
  constexpr UINTN kColumns = 100;
  constexpr UINTN kRows = 31;
  for (INT32 Mode = 0; Mode < Output.Mode->MaxMode; ++Mode) {
    UINTN Columns, Rows;
    if (!EFI_ERROR(Output.QueryMode(&Output, Mode, &Columns, &Rows)) && Columns == kColumns && Rows == kRows)
      Output.SetMode(&Output, Mode);
  }
}

void StartDeferredImages() {
  for (EFI_HANDLE Handle : HandleList(EFI_DEFERRED_IMAGE_LOAD_PROTOCOL::kGuid)) {
    EFI_DEFERRED_IMAGE_LOAD_PROTOCOL* Deferred = nullptr;
    if (EFI_ERROR(
            gBS->HandleProtocol(Handle, &EFI_DEFERRED_IMAGE_LOAD_PROTOCOL::kGuid, reinterpret_cast<void**>(&Deferred))))
      continue;
    EFI_DEVICE_PATH_PROTOCOL* Path = nullptr;
    void* Image = nullptr;
    UINTN Size = 0;
    BOOLEAN BootOption = false;
    for (UINTN Index = 0; !EFI_ERROR(Deferred->GetImageInfo(Deferred, Index, &Path, &Image, &Size, &BootOption));
         ++Index) {
      EFI_HANDLE Loaded = nullptr;
      if (!BootOption && !EFI_ERROR(gBS->LoadImage(false, gImageHandle, Path, Image, Size, &Loaded)))
        gBS->StartImage(Loaded, nullptr, nullptr);
    }
  }
}

}  // namespace

void ConnectDevices() {
  ConnectEach(HandleList(kPciRootBridgeProtocol), false);
  SignalEventGroup(kRootBridgesConnectedGroup);
  SignalEventGroup(kEndOfDxeEventGroup);
  ConnectEach(HandleList::All(), true);
  StartDeferredImages();
  ConnectEach(HandleList::All(), true);

  AddToConsole(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, kConsoleOutTag);
  AddToConsole(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, kConsoleInTag);
  SelectPostTextMode(*gST->ConOut);
}

}  // namespace board
