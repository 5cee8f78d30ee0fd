#include "update/internet/download_progress.h"

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/console.h"
#include "string_ids.h"

namespace {

constexpr UINT64 kRedrawPeriod = 100 * kTimerUnitsPerMillisecond;
constexpr UINTN kTicksPerSecond = 10;
// A percentage above 100 leaves the box without its bar.
constexpr UINTN kNoPercent = 0xFF;
constexpr UINTN kBytesPerKilobyte = 1024;

void* gBox;
UINTN gPercentShown;
UINTN gKilobytesShown;
UINTN gTicks;
// The timer only counts. Drawing is left to the waiting loops, since it must not interrupt the toolkit.
volatile UINTN gTicksDue;
// Esc was pressed while the server was being reached.
bool gConnectingStopped;

void ShowProgress(PROGRESS_OPERATION Operation, const std::u16string& Text, UINTN Percent) {
  gPercentShown = Percent;
  if (const auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>())
    PostScreen->ShowProgressDialog(Operation, GetHiiText(STR_DOWNLOAD_TITLE).c_str(), Text.c_str(), nullptr, Percent,
                                   &gBox, nullptr);
}

std::u16string ConnectingText() {
  return FormatText(GetHiiText(STR_CONNECTING).c_str(), gTicks / kTicksPerSecond);
}

// Whether the timer has ticked since the last call.
bool TakeTicks() {
  const UINTN Due = gTicksDue;
  if (Due == gTicks)
    return false;
  gTicks = Due;
  return true;
}

bool EscapePressed() {
  EFI_INPUT_KEY Key{};
  while (gST->ConIn && !EFI_ERROR(gST->ConIn->ReadKeyStroke(gST->ConIn, &Key))) {
    if (Key.ScanCode == SCAN_ESC)
      return true;
  }
  return false;
}

// A slow pass of the waiting loop may take several ticks at once, so each new second is shown, not each tenth tick.
// False once Esc has been pressed.
bool CountSecondsUnlessStopped() {
  const UINTN SecondShown = gTicks / kTicksPerSecond;
  if (gConnectingStopped || !TakeTicks())
    return !gConnectingStopped;
  if (EscapePressed()) {
    gConnectingStopped = true;
    return false;
  }
  if (gTicks / kTicksPerSecond != SecondShown)
    ShowProgress(PROGRESS_OPERATION::Update, ConnectingText(), kNoPercent);
  return true;
}

// A reply in chunks, or one that ends with the close, has no length: then the bytes so far are all there is to tell.
void ShowBytesReceived(UINTN Received) {
  if (Received == 0 || Received / kBytesPerKilobyte == gKilobytesShown)
    return;
  gKilobytesShown = Received / kBytesPerKilobyte;
  ShowProgress(PROGRESS_OPERATION::Update, FormatText(GetHiiText(STR_DOWNLOADED_SO_FAR).c_str(), gKilobytesShown),
               kNoPercent);
}

bool RedrawUnlessStopped() {
  if (!TakeTicks())
    return true;
  if (EscapePressed())
    return false;
  UINTN Total, Received;
  gDownloadProtocol.Download_GetProgress(&gDownloadProtocol, Total, Received);
  if (Total == 0)
    ShowBytesReceived(Received);
  else if (const UINTN Percent = Received * 100 / Total; Percent != gPercentShown)
    ShowProgress(PROGRESS_OPERATION::Update, GetHiiText(STR_DOWNLOADING_FILE), Percent);
  return true;
}

void ProgressTimer(EFI_EVENT, void*) {
  gTicksDue = gTicksDue + 1;
}

void StartTicks(ScopedEvent& Timer) {
  gTicksDue = 0;
  gTicks = 0;
  CreateTimerEvent(Timer.Holder(), ProgressTimer, nullptr, TimerPeriodic, kRedrawPeriod);
}

}  // namespace

ConnectingBox::ConnectingBox() {
  StartTicks(mTimer);
  gConnectingStopped = false;
  ShowProgress(PROGRESS_OPERATION::Open, ConnectingText(), kNoPercent);
  gWhileNetWaiting = CountSecondsUnlessStopped;
}

bool ConnectingBox::Stopped() const {
  return gConnectingStopped;
}

ConnectingBox::~ConnectingBox() {
  gWhileNetWaiting = nullptr;
  ShowProgress(PROGRESS_OPERATION::Close, {}, 0);
}

EFI_STATUS DownloadWithProgress(ServerConnection& Connection, PoolBuffer& Image) {
  ScopedEvent Timer;
  StartTicks(Timer);
  // The bar waits for the length that the reply may give.
  gKilobytesShown = 0;
  ShowProgress(PROGRESS_OPERATION::Open, GetHiiText(STR_DOWNLOADING_FILE), kNoPercent);
  const EFI_STATUS Status = Connection.DownloadNewestImage(Image, RedrawUnlessStopped);
  ShowProgress(PROGRESS_OPERATION::Close, {}, 0);
  return Status;
}
