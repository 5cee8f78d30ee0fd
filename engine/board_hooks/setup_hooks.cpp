// The board's handlers for entering setup, saving, loading the defaults and the reset at the end.
#include "engine/board_hooks/board_helper.h"
#include "engine/board_hooks/board_hooks.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/drive_names.h"
#include "engine/support/events.h"
#include "engine/support/variables.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "platform/hardware.h"
#include "platform/protocols/board_helper.h"
#include "platform/protocols/board_post.h"
#include "platform/protocols/drive_controller.h"
#include "platform/protocols/drive_security.h"
#include "platform/protocols/platform_hooks.h"
#include "platform/protocols/secure_boot_state.h"
#include "platform/protocols/setup_variable.h"

namespace {

constexpr EFI_GUID kPcrBitmapGuid = "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid;
constexpr UINTN kTpmInterfaceAddress = 0xFED40000;

EFI_EVENT gCsmFixupEvent;
CSM_MODE gCsmModeAtEntry;
bool gCsmForced;

// Null outside setup.
SETUP_VARIABLE* FindEditedSetup() {
  if (LocateProtocol<BOARD_HELPER_PROTOCOL>() == nullptr)
    return nullptr;
  return FindCachedVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
}

void ResolveAutomaticCsm(SETUP_VARIABLE& Setup) {
  const auto* OsType = FindCachedVariable<SECURE_BOOT_OS_TYPE>(kSecureBootSetupName, kSecureBootSetupGuid);
  const bool Needed = OsType != nullptr && *OsType == SECURE_BOOT_OS_TYPE::Other;
  Setup.CsmMode = Needed && !gCsmForced ? CSM_MODE::Enabled : CSM_MODE::Disabled;
  Setup.BootDeviceFilter = BOOT_DEVICE_FILTER::UefiAndLegacy;
  Setup.NetworkRomPolicy = Setup.StorageRomPolicy = Setup.OtherRomPolicy = OPTION_ROM_POLICY::LegacyFirst;
  Setup.VideoRomPolicy = OPTION_ROM_POLICY::Legacy;
}

void OnSetupSavedCsmFixup(EFI_EVENT, void*) {
  SETUP_VARIABLE* Setup = FindEditedSetup();
  if (Setup == nullptr)
    return;
  if (Setup->CsmChoice == CSM_MODE::Auto)
    ResolveAutomaticCsm(*Setup);
  else
    Setup->CsmMode = Setup->CsmChoice;

  // The default orders name legacy devices, which are about to vanish.
  if (gCsmModeAtEntry == CSM_MODE::Enabled && Setup->CsmMode == CSM_MODE::Disabled) {
    DeleteVariable(kDefaultBootOrderName, kDefaultBootOrderGuid);
    DeleteVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid);
  }
}

void CopyTpmPolicy(const TPM_POLICY_PROTOCOL& Policy, SETUP_TPM_STATE& Tpm) {
  Tpm.Enable = Policy.Enable;
  Tpm.Operation = Policy.Operation;
  Tpm.HardwareStatus = Policy.HardwareStatus;
  Tpm.EnableStatus = Policy.EnableStatus;
  Tpm.ActivationStatus = Policy.ActivationStatus;
  Tpm.OwnerStatus = Policy.OwnerStatus;
  Tpm.Support = Policy.Support;
  Tpm.Tpm2Device = Policy.Tpm2Device;
  Tpm.Error = Policy.Error;
  Tpm.DeviceType = Policy.DeviceType;
  Tpm.Interface = Policy.Interface;
}

// Each bank's byte holds its bit where it stood, except the last of the supported ones, which holds 1.
void CopyPcrBanks(UINT32 Active, UINT32 Supported, SETUP_TPM_STATE& Tpm) {
  constexpr UINTN kLast = std::extent_v<decltype(Tpm.ActivePcrBanks)> - 1;
  for (UINTN Bank = 0; Bank <= kLast; ++Bank) {
    Tpm.ActivePcrBanks[Bank] = Active & (1 << Bank);
    Tpm.SupportedPcrBanks[Bank] = Supported & (1 << Bank);
  }
  Tpm.SupportedPcrBanks[kLast] >>= kLast;
}

bool WouldStayUnlocked(const DRIVE_CONTROLLER_DEVICE& Device) {
  return Device.SataCapabilities != DRIVE_CONTROLLER_DEVICE::kAbsent &&
         (Device.SataFeatures & DRIVE_CONTROLLER_DEVICE::kPreservesSettings) != 0 &&
         (Device.SecurityStatus & (kDriveSecurityEnabled | kDriveLocked)) == kDriveSecurityEnabled;
}

}  // namespace

void RenameDriveBootOptions() {
  for (BOOT_OPTION_RECORD& Option : gBootOptions) {
    if (!Option.DevicePath()->Is(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP))
      continue;
    if (std::optional<std::u16string> Name = BuildDriveBootOptionName(Option.DevicePath(), Option.Description))
      Option.Description = std::move(*Name);
  }
}

void CallPlatformSetupHook() {
  if (const auto* Policy = LocateProtocol<OS_LOADER_POLICY_PROTOCOL>())
    Policy->OnSetupEntry();
}

void HandleVgaNotFound() {
  DeleteVariable(u"VgaNotFoundFlag", kSetupVariableGuid);
  const auto Setup = ReadVariable<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  gCsmModeAtEntry = Setup ? Setup->CsmMode : CSM_MODE::Disabled;
  gCsmForced = !ReadVariableAlloc(u"ForceCsmEnable", kSetupVariableGuid).empty();
  // It stays registered: the choice may change again between two saves.
  if (gCsmFixupEvent == nullptr)
    CreateProtocolNotify(&gCsmFixupEvent, kBeforeSaveGuid, OnSetupSavedCsmFixup);
}

void IncrementUpdateCount() {
  const UINT32 Count = ReadVariable<UINT32>(kUpdateCountName, kUpdateCountGuid).value_or(0) + 1;
  WriteVariable(kUpdateCountName, kUpdateCountGuid, kStoredRuntimeVariable, Count);
}

void UpdatePcrBitmap() {
  const SETUP_VARIABLE* Setup = FindEditedSetup();
  if (Setup == nullptr)
    return;
  SETUP_TPM_STATE Tpm = Setup->Tpm;
  Tpm.DeviceMissing = Tpm.Discrete != 0 && MmioRead8(kTpmInterfaceAddress) == UINT8_MAX;
  const auto* Policy = LocateProtocol<TPM_POLICY_PROTOCOL>();
  if (Policy == nullptr)
    return;
  CopyTpmPolicy(*Policy, Tpm);
  CopyPcrBanks(ReadVariable<UINT32>(u"PCRBitmap", kPcrBitmapGuid).value_or(0), Policy->PcrBanks, Tpm);
  SetCachedValue(kSetupVariableIndex, offsetof(SETUP_VARIABLE, Tpm), sizeof(Tpm), &Tpm);
}

void ClearCmosFlagBeforeReset() {
  constexpr UINT16 kUpperBankIndexPort = 0x72;
  constexpr UINT16 kUpperBankDataPort = 0x73;
  constexpr UINT8 kFlagRegister = 0x84;
  constexpr UINT8 kFlag = 0x02;
  IoWrite8(kUpperBankIndexPort, kFlagRegister);
  const UINT8 Flags = IoRead8(kUpperBankDataPort);
  IoWrite8(kUpperBankIndexPort, kFlagRegister);
  IoWrite8(kUpperBankDataPort, Flags & ~kFlag);
}

void RestoreDriveLockBeforeReset() {
  // SET FEATURES: disable the SATA feature "software settings preservation".
  constexpr DRIVE_COMMAND kForgetSettingsAtReset = {.Feature = 0x90, .Count = 6, .Command = 0xEF};
  for (EFI_HANDLE Handle : HandleList(DRIVE_CONTROLLER_PROTOCOL::kGuid)) {
    const auto* Controller = HandleProtocol<DRIVE_CONTROLLER_PROTOCOL>(Handle);
    for (DRIVE_LINK* Link = Controller->FirstDevice; Link != nullptr; Link = Link->Next) {
      auto* Device = reinterpret_cast<DRIVE_CONTROLLER_DEVICE*>(reinterpret_cast<UINT8*>(Link) -
                                                                offsetof(DRIVE_CONTROLLER_DEVICE, Link));
      if (WouldStayUnlocked(*Device))
        Controller->IssueCommand(Device, kForgetSettingsAtReset);
    }
  }
}
