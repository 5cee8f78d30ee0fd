// The board's main settings variable, "Setup". The fields named here are the ones that the product
// reads or writes; the areas between them belong to the board.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

// The board's fan variables live under this GUID too.
inline constexpr EFI_GUID kSetupVariableGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
inline constexpr CHAR16 kSetupVariableName[] = u"Setup";

enum class FAST_BOOT_INPUT : UINT8 { Full = 0, Partial = 1, None = 2 };

// The power-on warning that the board wants the user to see.
enum class POST_WARNING : UINT8 { None = 0, SettingsLost = 11 };

enum class CSM_MODE : UINT8 { Auto = 0, Disabled = 1, Enabled = 2 };

enum class BOOT_DEVICE_FILTER : UINT8 { UefiAndLegacy = 0, LegacyOnly = 1, UefiOnly = 2 };

enum class OPTION_ROM_POLICY : UINT8 { Ignore = 0, Legacy = 2, LegacyFirst = 5, Uefi = 6 };

enum class TUNING_MODE : UINT8 { PowerSaving = 0, Normal = 1, Optimal = 2, Customized = 3 };

#pragma pack(push, 1)

// The trusted platform module as its setup page shows it. Refreshed whenever setup opens.
struct SETUP_TPM_STATE {
  UINT8 Enable;
  UINT8 Operation;
  UINT8 HardwareStatus;
  UINT8 EnableStatus;
  UINT8 Active;
  UINT8 ActivationStatus;
  UINT8 OwnerStatus;
  UINT8 Support;
  UINT8 Tpm2Device;
  UINT8 DeviceMissing;
  UINT8 Error;
  UINT8 DeviceType;
  UINT8 Reserved0[4];
  UINT8 Interface;
  UINT8 Reserved1[2];
  // One entry for each of SHA-1, SHA-256, SHA-384, SHA-512 and SM3.
  UINT8 ActivePcrBanks[5];
  UINT8 SupportedPcrBanks[5];
  UINT8 Reserved2[2];
  UINT8 Discrete;  // a separate chip, not the processor's own
};

struct SETUP_VARIABLE {
  UINT8 BoardArea0[4];
  UINT8 FastBoot;
  FAST_BOOT_INPUT FastBootInput;
  UINT8 BoardArea1[3];
  SETUP_TPM_STATE Tpm;
  UINT8 BoardArea2[204];
  UINT8 SataRaidMode;  // 1 hides the easy mode's port list
  UINT8 BoardArea3[109];
  POST_WARNING PostWarning;
  UINT8 PostWarningPending;
  UINT8 BoardArea4[69];
  CSM_MODE CsmChoice;  // what the user picked
  CSM_MODE CsmMode;    // what that resolves to; never Auto
  UINT8 BoardArea5[4];
  BOOT_DEVICE_FILTER BootDeviceFilter;
  OPTION_ROM_POLICY NetworkRomPolicy;
  OPTION_ROM_POLICY StorageRomPolicy;
  OPTION_ROM_POLICY VideoRomPolicy;
  OPTION_ROM_POLICY OtherRomPolicy;
  UINT8 BoardArea6[3];
  UINT8 StartInEasyMode;
  TUNING_MODE TuningMode;
  UINT8 DisableAnimation;
  UINT8 BoardArea7[2];
  UINT8 IgnoreSetupRequest;  // 1: a boot flow that asks for setup boots on instead
  UINT8 BoardArea8[5];
  UINT8 ShowSetupPrompt;  // 1: the logo screen says which keys open setup
  UINT8 BoardArea9[5];
  UINT8 HideTitlePicture;
  UINT8 BoardArea10[1];
};

#pragma pack(pop)

static_assert(sizeof(SETUP_VARIABLE) == 459);
static_assert(offsetof(SETUP_VARIABLE, FastBoot) == 4);
static_assert(offsetof(SETUP_VARIABLE, Tpm.Enable) == 9);
static_assert(offsetof(SETUP_VARIABLE, Tpm.Active) == 13);
static_assert(offsetof(SETUP_VARIABLE, Tpm.DeviceMissing) == 18);
static_assert(offsetof(SETUP_VARIABLE, Tpm.Interface) == 25);
static_assert(offsetof(SETUP_VARIABLE, Tpm.ActivePcrBanks) == 28);
static_assert(offsetof(SETUP_VARIABLE, Tpm.Discrete) == 40);
static_assert(offsetof(SETUP_VARIABLE, SataRaidMode) == 245);
static_assert(offsetof(SETUP_VARIABLE, PostWarning) == 355);
static_assert(offsetof(SETUP_VARIABLE, CsmChoice) == 426);
static_assert(offsetof(SETUP_VARIABLE, BootDeviceFilter) == 432);
static_assert(offsetof(SETUP_VARIABLE, StartInEasyMode) == 440);
static_assert(offsetof(SETUP_VARIABLE, IgnoreSetupRequest) == 445);
static_assert(offsetof(SETUP_VARIABLE, ShowSetupPrompt) == 451);
static_assert(offsetof(SETUP_VARIABLE, HideTitlePicture) == 457);
