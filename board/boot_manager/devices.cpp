#include "board/boot_manager/devices.h"

#include "board/boot_manager/outside_drivers.h"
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

void AddConsoles() {
  AddToConsole(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, kConsoleOutTag);
  AddToConsole(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, kConsoleInTag);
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

}  // namespace

void ConnectDevices() {
  ConnectEach(HandleList(kPciRootBridgeProtocol), false);
  SignalEventGroup(kRootBridgesConnectedGroup);
  SignalEventGroup(kEndOfDxeEventGroup);
  StartDeferredDrivers();
  ConnectEach(HandleList::All(), true);
  // A driver option may lie on a drive that the connection above has only now brought up.
  if (StartDriverOptions())
    ConnectEach(HandleList::All(), true);
  AddConsoles();
  SelectPostTextMode(*gST->ConOut);
}

void ConnectConsoles() {
  ConnectEach(HandleList::All(), true);
  AddConsoles();
}

}  // namespace board
