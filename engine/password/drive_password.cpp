// The drive page of the setup: the selected drive's state, and its two password questions.
#include "engine/password/drive_password.h"

#include "engine/password/security_drives.h"
#include "engine/post/post_screen_protocol.h"
#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "engine/support/variables.h"
#include "engine/variables/variable_cache.h"
#include "forms/tables/records.h"
#include "forms/text_application.h"
#include "platform/protocols/drive_security_state.h"
#include "string_ids.h"

namespace {

UINT16 gSelectedDrive;

DRIVE_PASSWORD_KIND KindOf(const SETUP_CONTROL_RECORD& Control) {
  return Control.VariableOffset == offsetof(DRIVE_SECURITY_STATE, UserPassword) ? DRIVE_PASSWORD_KIND::User
                                                                                : DRIVE_PASSWORD_KIND::Master;
}

// What the drive will not tell stays as it is.
void GetDriveSecurityStatus(DRIVE_SECURITY_STATE& State, UINT16 Index) {
  gSelectedDrive = Index;
  const DRIVE_SECURITY_RECORD* Drive = GetDriveRecord(Index);
  if (Drive == nullptr)
    return;
  if (UINT16 Status = 0; !EFI_ERROR(Drive->Security->GetSecurityStatus(Drive->Security, &Status))) {
    State.Supported = (Status & kDriveSecuritySupported) != 0;
    State.Enabled = (Status & kDriveSecurityEnabled) != 0;
    State.Locked = (Status & kDriveLocked) != 0;
    State.Frozen = (Status & kDriveFrozen) != 0;
  }
  if (UINT32 Flags = 0; !EFI_ERROR(Drive->Security->GetPasswordFlags(Drive->Security, &Flags))) {
    State.UserPasswordSet = (Flags & kDriveUserPasswordSet) != 0;
    State.MasterPasswordSet = (Flags & kDriveMasterPasswordSet) != 0;
    State.MasterPasswordUsable = State.Locked || Drive->UnlockedWithMaster || !State.UserPasswordSet;
  }
}

EFI_STATUS SetDrivePassword(UINT16 Index, std::u16string_view Password, DRIVE_PASSWORD_KIND Kind) {
  DRIVE_SECURITY_RECORD* Drive = GetDriveRecord(Index);
  if (Drive == nullptr) {
    UINT8 Choice = 0;
    gPostScreenProtocol.ShowMessageDialog(GetHiiText(STR_WARNING).c_str(),
                                          GetHiiText(STR_DRIVE_PASSWORD_UNSUPPORTED).c_str(), kMessageBoxOk, &Choice);
    return EFI_NOT_FOUND;
  }
  if (Drive->Reports(kDriveLocked))
    return EFI_ACCESS_DENIED;

  DRIVE_SECURITY_PROTOCOL* Security = Drive->Security;
  const bool Master = Kind == DRIVE_PASSWORD_KIND::Master;
  const DrivePassword Narrow(Password);
  // The drive's own status is not passed on, since EFI_UNSUPPORTED would mean "not a drive's question".
  if (EFI_ERROR(Password.empty() ? Security->DisablePassword(Security, Master, Drive->Password.Text())
                                 : Security->SetPassword(Security, Master, Narrow.Text(), 0)))
    return EFI_DEVICE_ERROR;
  Drive->Password = Narrow;
  return EFI_SUCCESS;
}

}  // namespace

EFI_STRING_ID GetSecurityDriveLabel(UINT16 Drive) {
  const DRIVE_SECURITY_RECORD* Record = GetDriveRecord(Drive);
  return Record != nullptr ? Record->Label : 0;
}

EFI_STRING_ID SaveDriveSecurityState(UINT16 Drive) {
  DRIVE_SECURITY_STATE State = ReadVariable<DRIVE_SECURITY_STATE>(kDriveSecurityStateName, kDriveSecurityStateGuid)
                                   .value_or(DRIVE_SECURITY_STATE{});
  GetDriveSecurityStatus(State, Drive);
  WriteVariable(kDriveSecurityStateName, kDriveSecurityStateGuid, kVolatileBootVariable, State);
  return GetSecurityDriveLabel(Drive);
}

void RefreshSelectedDriveStatus() {
  const PoolBuffer Cached = CopyCachedVariable(kDriveSecurityVariableIndex);
  auto* State = Cached.As<DRIVE_SECURITY_STATE>();
  if (State == nullptr)
    return;
  GetDriveSecurityStatus(*State, gSelectedDrive);
  // Looking at a drive is no change that would need saving.
  SetCachedValueQuiet(kDriveSecurityVariableIndex, 0, Cached.size(), Cached.data());
  if (gTextApplication != nullptr)
    gTextApplication->RequestFullRedraw();
}

EFI_STATUS ApplyDrivePasswordValue(const SETUP_CONTROL_RECORD& Control, const CHAR16* Password) {
  const PoolBuffer Cached = CopyCachedVariable(kDriveSecurityVariableIndex);
  auto* State = Cached.As<DRIVE_SECURITY_STATE>();
  if (State == nullptr)
    return EFI_NOT_FOUND;
  // Loading defaults or previous values changes the cached state, but not the drive.
  GetDriveSecurityStatus(*State, gSelectedDrive);
  const DRIVE_PASSWORD_KIND Kind = KindOf(Control);
  if (!State->Enabled || (Kind == DRIVE_PASSWORD_KIND::Master && !State->MasterPasswordSet))
    return EFI_UNSUPPORTED;
  if (Password == nullptr)
    return EFI_SUCCESS;
  DRIVE_SECURITY_RECORD* Drive = GetDriveRecord(gSelectedDrive);
  return Drive != nullptr && !EFI_ERROR(UnlockDrive(Password, *Drive, Kind)) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS HandleDrivePasswordQuestion(const SETUP_CONTROL_RECORD& Control, const CHAR16* Password) {
  if (Control.VariableIndex != kDriveSecurityVariableIndex)
    return EFI_UNSUPPORTED;
  return SetDrivePassword(gSelectedDrive, TextView(Password), KindOf(Control));
}
