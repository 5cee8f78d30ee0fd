#include "engine/password/security_drives.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/password/drive_password.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "platform/uefi/disk_info.h"
#include "string_ids.h"

namespace {

constexpr UINTN kMaxLabelLength = 60;

std::vector<DRIVE_SECURITY_RECORD> gDrives;
// The drives' own drivers are given the addresses of these two.
UINT16 gDriveCount;
DRIVE_SECURITY_RECORD* gDriveArray;

bool gDrivesFrozen;

EFI_STRING_ID AddEngineString(const std::u16string& Text) {
  const EFI_STRING_ID Id = SetHiiStringInPackageLanguages(gHiiHandle, 0, Text.c_str());
  return Id != kInvalidStringId ? Id : AddHiiStringAllLanguages(gHiiHandle, Text.c_str());
}

std::u16string GetDriveModelString(const DRIVE_SECURITY_PROTOCOL& Security) {
  const std::u16string_view Field(Security.Model, std::size(Security.Model));
  return std::u16string(TrimTrailingBlanks(Field.substr(0, Field.find(u'\0'))));
}

std::u16string BuildLabel(EFI_HANDLE Handle, DRIVE_BUS Bus, UINTN Index, const std::u16string& Model) {
  if (Bus == DRIVE_BUS::Plain)
    return Model;
  auto* Disk = Bus == DRIVE_BUS::Ide ? HandleProtocol<EFI_DISK_INFO_PROTOCOL>(Handle) : nullptr;
  UINT32 Channel = 0;
  UINT32 Device = 0;
  if (Disk != nullptr && !EFI_ERROR(Disk->WhichIde(Disk, &Channel, &Device)))
    return FormatText(u"P%d:%s", Channel, Model);
  return FormatText(u"%s%d:%s", GetHiiText(STR_DRIVE_LABEL), Index, Model);
}

std::optional<DRIVE_SECURITY_RECORD> DescribeDrive(EFI_HANDLE Handle, UINTN Index) {
  auto* Security = HandleProtocol<DRIVE_SECURITY_PROTOCOL>(Handle);
  UINT16 Status = 0;
  if (Security == nullptr || EFI_ERROR(Security->GetSecurityStatus(Security, &Status)))
    return std::nullopt;
  Security->DriveCount = &gDriveCount;
  Security->Drives = &gDriveArray;
  const std::u16string Model = GetDriveModelString(*Security);
  return DRIVE_SECURITY_RECORD{
      .Security = Security,
      .Strings = gHiiHandle,
      .Model = AddEngineString(Model),
      .Label = AddEngineString(BuildLabel(Handle, Security->Bus, Index, Model).substr(0, kMaxLabelLength)),
      .Locked = (Status & kDriveLocked) != 0,
      .Handle = Handle};
}

}  // namespace

DrivePassword::DrivePassword(std::u16string_view Typed) {
  for (UINTN Index = 0; Index < Typed.size() && Index < kDrivePasswordLength; ++Index)
    mText[Index] = static_cast<CHAR8>(ToUpperAscii(Typed[Index]));
}

void DrivePassword::Wipe() {
  WipeBytes(mText, sizeof(mText));
}

bool DRIVE_SECURITY_RECORD::Reports(DRIVE_SECURITY_BIT Bit) const {
  UINT16 Status = 0;
  return !EFI_ERROR(Security->GetSecurityStatus(Security, &Status)) && (Status & Bit) != 0;
}

std::span<DRIVE_SECURITY_RECORD> EnumerateSecurityDrives() {
  std::vector<DRIVE_SECURITY_RECORD> Drives;
  for (EFI_HANDLE Handle : HandleList(DRIVE_SECURITY_PROTOCOL::kGuid)) {
    const auto Known = std::find_if(gDrives.begin(), gDrives.end(), [Handle](const DRIVE_SECURITY_RECORD& Drive) {
      return Drive.Handle == Handle && Drive.Security == HandleProtocol<DRIVE_SECURITY_PROTOCOL>(Handle);
    });
    if (const auto Drive = Known != gDrives.end() ? *Known : DescribeDrive(Handle, Drives.size()))
      Drives.push_back(*Drive);
  }
  gDrives = std::move(Drives);
  gDriveCount = static_cast<UINT16>(gDrives.size());
  gDriveArray = gDrives.data();
  return gDrives;
}

DRIVE_SECURITY_RECORD* GetDriveRecord(UINT16 Index) {
  if (gDrives.empty())
    EnumerateSecurityDrives();
  return Index < gDrives.size() ? &gDrives[Index] : nullptr;
}

EFI_STATUS UnlockDrive(std::u16string_view Password, DRIVE_SECURITY_RECORD& Drive, DRIVE_PASSWORD_KIND Kind) {
  const DrivePassword Narrow(Password);
  const bool Master = Kind == DRIVE_PASSWORD_KIND::Master;
  if (EFI_ERROR(Drive.Security->Unlock(Drive.Security, Master, Narrow.Text())))
    return EFI_ACCESS_DENIED;
  Drive.Password = Narrow;
  Drive.Locked = false;
  Drive.UnlockedWithMaster |= Master;
  return EFI_SUCCESS;
}

bool AreDrivesFrozen() {
  return gDrivesFrozen;
}

void FreezeSecurityDrives() {
  // The operating system inherits this memory.
  for (DRIVE_SECURITY_RECORD& Drive : gDrives)
    Drive.Password.Wipe();
  if (gDrivesFrozen)
    return;
  for (EFI_HANDLE Handle : HandleList(DRIVE_SECURITY_PROTOCOL::kGuid)) {
    auto* Security = HandleProtocol<DRIVE_SECURITY_PROTOCOL>(Handle);
    if (Security != nullptr && !EFI_ERROR(Security->Freeze(Security)))
      gDrivesFrozen = true;
  }
}
