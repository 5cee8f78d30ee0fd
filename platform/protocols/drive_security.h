// The ATA security of one drive, which a platform's driver installs on the drive's handle.
#pragma once

#include "platform/uefi/types.h"

inline constexpr UINTN kDrivePasswordLength = 32;

// The bits of word 128 of a drive's identify data.
enum DRIVE_SECURITY_BIT : UINT16 {
  kDriveSecuritySupported = 0x01,
  kDriveSecurityEnabled = 0x02,
  kDriveLocked = 0x04,
  kDriveFrozen = 0x08,
  kDriveTriesExpired = 0x10,
};

enum DRIVE_PASSWORD_FLAG : UINT32 {
  kDriveMasterPasswordSet = 1 << 16,
  kDriveUserPasswordSet = 1 << 17,
};

// Decides the drive's label: an IDE drive is named by its channel, and a plain one by its model alone.
enum class DRIVE_BUS : UINT32 { Other, Ide, Plain };

struct DRIVE_SECURITY_RECORD;

// Passwords are terminated ASCII.
struct DRIVE_SECURITY_PROTOCOL {
  static constexpr EFI_GUID kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;
  using Self = DRIVE_SECURITY_PROTOCOL;

  EFI_STATUS (*GetSecurityStatus)(Self*, UINT16* Status);
  EFI_STATUS (*SetPassword)(Self*, BOOLEAN Master, const CHAR8* Password, UINT16 Revision);
  EFI_STATUS (*Unlock)(Self*, BOOLEAN Master, const CHAR8* Password);
  EFI_STATUS (*DisablePassword)(Self*, BOOLEAN Master, const CHAR8* Password);
  EFI_STATUS (*Freeze)(Self*);
  void* Reserved;
  EFI_STATUS (*GetPasswordFlags)(Self*, UINT32* Flags);

  DRIVE_BUS Bus;
  CHAR16 Model[40];  // not terminated when it is full

  // The setup fills these in: where it keeps its list of drives.
  const UINT16* DriveCount;
  DRIVE_SECURITY_RECORD* const* Drives;
};

// The platform installs this on a drive's handle once its security protocol is there.
inline constexpr EFI_GUID kSecurityDriveArrivedGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
// The setup answers with this on the same handle when it has dealt with the drive,
inline constexpr EFI_GUID kSecurityDriveHandledGuid = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
// and installs or reinstalls this after each round.
inline constexpr EFI_GUID kDrivePasswordsVerifiedGuid = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;

// Milestones around each prompt.
inline constexpr EFI_GUID kDrivePromptStartedGuid = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
inline constexpr EFI_GUID kDrivePromptEndedGuid = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;
