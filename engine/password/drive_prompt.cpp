// Unlocking drives at power-on.
#include <algorithm>

#include "engine/dialogs/prompt_box.h"
#include "engine/hooks/hooks.h"
#include "engine/password/drive_password.h"
#include "engine/password/security_drives.h"
#include "engine/post/graphics_screen.h"
#include "engine/support/events.h"
#include "engine/support/status_codes.h"
#include "engine/support/variables.h"
#include "engine/text_screen/console_text.h"
#include "engine/text_screen/text_output.h"
#include "platform/protocols/drive_security_state.h"
#include "platform/uefi/console.h"
#include "string_ids.h"

namespace {

constexpr UINTN kDrivePasswordTries = 3;

EFI_EVENT gDriveArrivalEvent;
EFI_HANDLE gVerifiedHandle;

UINTN WidthFor(std::initializer_list<EFI_STRING_ID> Messages) {
  UINTN Width = kDrivePasswordLength;
  for (const EFI_STRING_ID Message : Messages)
    Width = std::max(Width, MeasureText(GetConsoleText(Message)));
  return Width;
}

void TellToPowerCycle(const DRIVE_SECURITY_RECORD& Drive) {
  const UINTN Width = WidthFor({STR_DRIVE_TRIES_EXPIRED});
  ShowTextMessageLine(Width, STR_DRIVE_TRIES_EXPIRED, ShowTextMessageBox(Drive.Label, Width), true);
}

void AskUntilUnlocked(DRIVE_SECURITY_RECORD& Drive) {
  const UINTN Width = WidthFor({STR_ENTER_DRIVE_PASSWORD, STR_INVALID_PASSWORD, STR_DRIVE_STAYS_LOCKED});
  const TEXT_POSITION Line = ShowTextMessageBox(Drive.Label, Width);
  const SecretBuffer Entry((kDrivePasswordLength + 1) * sizeof(CHAR16));
  for (UINTN Try = 1; Entry && Try <= kDrivePasswordTries; ++Try) {
    if (Drive.Reports(kDriveTriesExpired))
      return TellToPowerCycle(Drive);
    ShowTextMessageLine(Width, STR_ENTER_DRIVE_PASSWORD, {Line.Column, Line.Row - 1}, false);
    if (EFI_ERROR(ReadMaskedLine(Entry.Text(), kDrivePasswordLength, Line)))
      break;
    if (!EFI_ERROR(UnlockDrive(Entry.Text(), Drive, DRIVE_PASSWORD_KIND::User)))
      return;
    if (Try < kDrivePasswordTries)
      ShowTextMessageLine(Width, STR_INVALID_PASSWORD, Line, true);
  }
  ShowTextMessageLine(Width, STR_DRIVE_STAYS_LOCKED, Line, true);
  ReportStatusCodeValue(kMajorErrorCodeType, kErrorInvalidDrivePassword);
}

void PromptDrivePassword(DRIVE_SECURITY_RECORD& Drive) {
  // Keys pressed so far are requests, not the start of a password.
  PollHotKeysNotify();
  gST->ConIn->Reset(gST->ConIn, false);
  SignalProtocolEvent(kDrivePromptStartedGuid);
  AskUntilUnlocked(Drive);
  SignalProtocolEvent(kDrivePromptEndedGuid);
  gST->ConOut->Reset(gST->ConOut, false);
  ClearConsole(kBrightTextAttribute);
}

bool NeedsPrompt(const DRIVE_SECURITY_RECORD& Drive) {
  return Drive.Locked && !Drive.Prompted;
}

void UnlockDrivesAtPost(std::span<DRIVE_SECURITY_RECORD> Drives) {
  if (AreDrivesFrozen() || gST->ConIn == nullptr || gST->ConOut == nullptr)
    return;
  const BLT_IMAGE Screen = SaveScreenImage();
  for (DRIVE_SECURITY_RECORD& Drive : Drives) {
    if (NeedsPrompt(Drive)) {
      Drive.Prompted = true;
      PromptDrivePassword(Drive);
    }
  }
  RestoreScreenImage(Screen);
}

void AnnounceDrivesHandled() {
  for (EFI_HANDLE Handle : HandleList(kSecurityDriveArrivedGuid))
    InstallProtocol<void>(Handle, nullptr, kSecurityDriveHandledGuid);  // fails harmlessly where it is already
  if (gVerifiedHandle != nullptr)
    gBS->ReinstallProtocolInterface(gVerifiedHandle, &kDrivePasswordsVerifiedGuid, nullptr, nullptr);
  else
    InstallProtocol<void>(gVerifiedHandle, nullptr, kDrivePasswordsVerifiedGuid);
}

void DrivePasswordNotify(EFI_EVENT, void*) {
  const std::span<DRIVE_SECURITY_RECORD> Drives = EnumerateSecurityDrives();
  if (std::any_of(Drives.begin(), Drives.end(), NeedsPrompt))
    UnlockDrivesAtPost(Drives);
  WriteVariable(kDriveSecurityStateName, kDriveSecurityStateGuid, kVolatileBootVariable,
                DRIVE_SECURITY_STATE{.DriveCount = static_cast<UINT16>(Drives.size())});
  // The partitions of a drive that was locked appear only now.
  for (const DRIVE_SECURITY_RECORD& Drive : Drives)
    gBS->ConnectController(Drive.Handle, nullptr, nullptr, true);
  AnnounceDrivesHandled();
}

}  // namespace

void WatchSecurityDrives() {
  if (!EFI_ERROR(CreateProtocolNotify(&gDriveArrivalEvent, kSecurityDriveArrivedGuid, DrivePasswordNotify)))
    gBS->SignalEvent(gDriveArrivalEvent);
}
