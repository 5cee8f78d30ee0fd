// Stand-ins for functions that are not written yet, so that the driver links and boots. Each goes when its real body
// arrives.
#include "engine/board_hooks/board_hooks.h"
#include "engine/boot/boot_menu.h"
#include "engine/dialogs/post_dialogs.h"
#include "engine/health/driver_health.h"
#include "engine/hooks/default_handlers.h"
#include "engine/legacy/legacy_order.h"
#include "engine/password/drive_password.h"
#include "engine/password/password.h"
#include "forms/text/message_box.h"
#include "forms/text_application.h"

// clang-format off

// Text-mode dialogs and passwords.

// Board hooks.
void InstallBoardPostProtocol() {}
void ResetIfPending() {}
void BoardPostScreenSetup() {}
void RegisterConsoleEvent() {}
bool CheckUserPasswordAtPost() { return CheckPostPassword(); }
bool RegisterDrivePasswordNotify() { return false; }
void CallPlatformKeyHook(void*, void*) {}
void RenameDriveBootOptions() {}
void CallPlatformSetupHook() {}
void HandleVgaNotFound() {}
void IncrementUpdateCount() {}
void UpdateSecureVarPresent() {}
void UpdatePcrBitmap() {}
void ClearCmosFlagBeforeReset() {}
void RestoreDriveLockBeforeReset() {}
void ShowBbsPopupFromHook() { BootMenuSelection(); }
void SetBootDisplayMode() {}
void SetLegacyRegionForBoot() {}
void DeleteLastBootVariable() {}
void CallLegacyBootCurrentHook() {}
void CopyTablesToLegacyRegion() {}
void CallPlatformBootHookStart() {}
void CheckOsLoaderFile() {}
void CallPlatformBootHookEnd() {}

// The boot menu.
UINT16 gBootMenuChoice;
EFI_STATUS InitBootMenu() { return EFI_UNSUPPORTED; }
void RunBootMenu() {}
void ShowBootMenuFromBootFlow() {}
void BootMenuSelection() {}

// Drive passwords.
void FreezeSecurityDrives() {}
EFI_STRING_ID SaveDriveSecurityState(UINT16) { return 0xFFFF; }
void RefreshSelectedDriveStatus() {}
EFI_STATUS HandleDrivePasswordQuestion(const SETUP_CONTROL_RECORD&, const CHAR16*) { return EFI_UNSUPPORTED; }
EFI_STATUS ApplyDrivePasswordValue(const SETUP_CONTROL_RECORD&, const CHAR16*) { return EFI_UNSUPPORTED; }
EFI_STRING_ID GetSecurityDriveLabel(UINT16) { return 0xFFFF; }

// Driver health.
EFI_STATUS CheckDeviceDriverHealth(const EFI_DEVICE_PATH_PROTOCOL*) { return EFI_UNSUPPORTED; }
EFI_STATUS RebuildDriverHealthList(UINT16) { return EFI_UNSUPPORTED; }
void RepairDriverHealthItem(UINT16, UINT16, UINT32*) {}
PoolString GetDriverHealthText(UINT16) { return nullptr; }
PoolString GetControllerHealthText(UINT16) { return nullptr; }

// Legacy devices.
BOOT_OPTION_RECORD* gSelectedLegacyGroup;
EFI_STATUS BuildLegacyDeviceGroups() { return EFI_UNSUPPORTED; }
std::u16string GetLegacyGroupText(const BOOT_OPTION_RECORD& Option) { return Option.Description; }
PoolBuffer MatchDefaultLegacyDevOrder(ByteSpan) { return {}; }
EFI_STATUS PrioritizeLegacyOptions(const BOOT_OPTION_RECORD&, std::span<const UINT16>) { return EFI_UNSUPPORTED; }
EFI_STATUS PrioritizeLegacyDevice(const BOOT_OPTION_RECORD&, UINTN) { return EFI_UNSUPPORTED; }
void SelectLegacyGroup(UINT16) {}
UINT16 GetAdjacentBbsPriority(const SETUP_CONTROL_RECORD&, bool) { return 0xFFFF; }
void BuildLegacyPriorityOptions(SETUP_CONTROL_RECORD&, UINTN) {}
EFI_STATUS ApplyDefaultLegacyDevOrder(PoolBuffer&, ByteSpan) { return EFI_UNSUPPORTED; }
const EFI_DEVICE_PATH_PROTOCOL* GetBbsDevicePath(UINT16) { return nullptr; }
EFI_STATUS EditBbsPriorityList(UINT16, UINTN, PoolBuffer&) { return EFI_UNSUPPORTED; }

// clang-format on
