#include "update/flash/flash_road.h"

#include "engine/support/events.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "gsetup/actions/actions.h"
#include "gsetup/dialogs/confirm_dialog.h"
#include "gsetup/session/hand_off.h"
#include "platform/hardware.h"
#include "platform/protocols/post_screen.h"
#include "string_ids.h"
#include "update/flash/new_image.h"
#include "update/utility/update_page.h"

namespace {

constexpr UINT64 kResetDelay = 5 * kTimerUnitsPerSecond;
constexpr UINT16 kPostCodePort = 0x80;
constexpr UINT8 kResetFailedCode = 0x55;

[[noreturn]] void AnnounceSuccessAndReset() {
  EFI_EVENT Timer = nullptr;
  CreateTimerEvent(&Timer, ResetTimerCallback, nullptr, TimerRelative, kResetDelay, TPL_NOTIFY);
  LockKeyboard(true);
  RunMessageBox({}, GetHiiText(STR_UPDATE_SUCCEEDED), kMessageBoxOk);
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  IoWrite8(kPostCodePort, kResetFailedCode);
  HaltProcessor();
}

void FlashAndReset(const NewImage& Image) {
  ShowFlashProgress(0, 1);
  std::u16string ErrorText;
  if (!EFI_ERROR(Image.FlashImage(ShowFlashProgress, ErrorText)))
    AnnounceSuccessAndReset();
  RunMessageBox(GetHiiText(STR_UPDATE_FAILED_TITLE), ErrorText.empty() ? GetHiiText(STR_UPDATING_FAILED) : ErrorText,
                kMessageBoxOk);
  EndFlashProgress();
}

bool ConfirmUpdate(const FIRMWARE_INFO& Info, std::u16string_view Note) {
  std::u16string Text = FormatText(GetHiiText(STR_NEW_FIRMWARE_SUMMARY).c_str(), Info.Model, Info.Version, Info.Date);
  if (!Note.empty())
    Text = std::u16string(Note) + u"\n" + Text;
  // A held or hammered Enter must never flash: Yes takes a move to it, or a click.
  return RunMessageBox(GetHiiText(STR_UPDATE_QUESTION), Text, kMessageBoxYesNo, kChoiceCancel) == kChoiceOk;
}

}  // namespace

void OfferImageForFlashing(ByteSpan File, std::u16string_view Note) {
  NewImage Image(File);
  if (const ImageVerdict Verdict = Image.LoadNewImageFlashDriver(); Verdict != ImageVerdict::Accepted) {
    std::u16string Text = GetHiiText(Verdict == ImageVerdict::NotFirmware ? STR_NOT_FIRMWARE : STR_NOT_PROPER_FIRMWARE);
    if (Verdict == ImageVerdict::NotForThisBoard && !Image.RefusalReason().empty())
      Text += u"\n" + Image.RefusalReason();
    RunMessageBox(GetHiiText(STR_FLASH_TITLE), Text, kMessageBoxOk);
    return;
  }
  ShowNewFirmwareInfo(Image.GetInfo());
  if (!ConfirmUpdate(Image.GetInfo(), Note))
    return;
  ShowCanonicalFileName();
  FlashAndReset(Image);
}

void RunFlashFromCapsule() {
  NewImage Image(FindFirmwareUpdateCapsule());
  if (Image.LoadNewImageFlashDriver() != ImageVerdict::Accepted) {
    RunMessageBox({}, GetHiiText(STR_CAPSULE_FAILED), kMessageBoxOk);
    return;
  }
  ShowNewFirmwareInfo(Image.GetInfo());
  FlashAndReset(Image);
}
