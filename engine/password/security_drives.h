// The engine's list of the drives that have ATA security.
#pragma once

#include <span>
#include <string_view>

#include "platform/protocols/drive_security.h"
#include "platform/uefi/hii.h"

// As a drive takes it: upper case ASCII. It wipes itself.
class DrivePassword {
 public:
  DrivePassword() = default;
  explicit DrivePassword(std::u16string_view Typed);
  DrivePassword(const DrivePassword&) = default;
  DrivePassword& operator=(const DrivePassword&) = default;
  ~DrivePassword() { Wipe(); }

  const CHAR8* Text() const { return mText; }
  void Wipe();

 private:
  CHAR8 mText[kDrivePasswordLength + 1] = {};
};

struct DRIVE_SECURITY_RECORD {
  // Whether the drive says so now.
  bool Reports(DRIVE_SECURITY_BIT Bit) const;

  DRIVE_SECURITY_PROTOCOL* Security = nullptr;
  EFI_HII_HANDLE Strings = nullptr;
  EFI_STRING_ID Model = 0;
  EFI_STRING_ID Label = 0;
  bool Locked = false;
  bool UnlockedWithMaster = false;
  bool Prompted = false;
  DrivePassword Password;  // the one that it last accepted, until the next launch
  EFI_HANDLE Handle = nullptr;
};

enum class DRIVE_PASSWORD_KIND { User, Master };

// Brings the list up to date. A drive that is known keeps its record, but not the record's address.
std::span<DRIVE_SECURITY_RECORD> EnumerateSecurityDrives();
// Null when there is no such drive.
DRIVE_SECURITY_RECORD* GetDriveRecord(UINT16 Index);

// EFI_ACCESS_DENIED for a wrong password.
EFI_STATUS UnlockDrive(std::u16string_view Password, DRIVE_SECURITY_RECORD& Drive, DRIVE_PASSWORD_KIND Kind);
// Nothing can be unlocked after that.
bool AreDrivesFrozen();
