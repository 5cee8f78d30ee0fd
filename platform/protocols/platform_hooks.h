// Optional protocols of a platform, which the board hook handlers call at fixed points. Only the members that they use
// are named.
#pragma once

#include "platform/uefi/system_table.h"

struct BOARD_SETTINGS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  UINT8 MaySkipPassword;
  UINT8 Reserved[68];
  UINT8 PasswordRequired;  // 1 overrules MaySkipPassword
};
static_assert(offsetof(BOARD_SETTINGS_PROTOCOL, PasswordRequired) == 69);

struct PENDING_RESET_PROTOCOL {
  static constexpr EFI_GUID kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  UINT8 Pending;
  UINT8 ResetType;  // an EFI_RESET_TYPE
};

struct PLATFORM_KEY_HOOK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void* Reserved;
  void (*PollKeys)(PLATFORM_KEY_HOOK_PROTOCOL* This, UINTN Flags);
};

struct PLATFORM_BOOT_HOOK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  void (*BeforeEfiBoot)();
  void (*AfterEfiBoot)();
};

struct OS_LOADER_POLICY {
  UINT8 Enabled;
  UINT8 Reserved;
  CHAR16 Folder[100];  // under \EFI
};
static_assert(sizeof(OS_LOADER_POLICY) == 202);

// Names a loader that is started ahead of the boot option.
struct OS_LOADER_POLICY_PROTOCOL {
  static constexpr EFI_GUID kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  void* Reserved;
  void (*OnSetupEntry)();
  BOOLEAN (*ShouldStartLoader)();
  void (*GetPolicy)(OS_LOADER_POLICY* Policy);
};

// Copies tables to the memory below 1 MiB, where older systems search for them.
struct LEGACY_TABLE_COPY_PROTOCOL {
  static constexpr EFI_GUID kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  void* Reserved;
  // Copy may be null.
  EFI_STATUS (*CopyTable)(const void* Data, UINTN Alignment, UINTN Size, void** Copy);
};

struct TPM_POLICY_PROTOCOL {
  static constexpr EFI_GUID kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  UINT8 Reserved0[3];
  UINT8 Tpm2Device;
  UINT8 Enable;
  UINT8 Reserved1[3];
  UINT8 Support;
  UINT8 Operation;
  UINT8 HardwareStatus;
  UINT8 EnableStatus;
  UINT8 ActivationStatus;
  UINT8 OwnerStatus;
  UINT8 Error;
  UINT8 Reserved2[4];
  UINT8 DeviceType;
  UINT8 Reserved3[3];
  UINT8 Interface;
  UINT32 PcrBanks;  // one bit for each hash algorithm
};
static_assert(offsetof(TPM_POLICY_PROTOCOL, DeviceType) == 19 && offsetof(TPM_POLICY_PROTOCOL, PcrBanks) == 24);

struct HASH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;
  static constexpr EFI_GUID kSha256 = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

  // Hashes Count pieces as one message.
  EFI_STATUS(*Hash)
  (HASH_PROTOCOL* This, const EFI_GUID* Algorithm, UINTN Count, const UINT8* const* Pieces, const UINTN* Sizes,
   UINT8* Digest);
};
