#include "update/internet/download_progress.h"

#include "engine/support/hii_strings.h"
#include "platform/protocols/post_screen.h"
#include "string_ids.h"

namespace {

constexpr UINT64 kRedrawPeriod = 100 * kTimerUnitsPerMillisecond;

void* gBox;
UINTN gPercentShown;
// The timer only sets this. Drawing is left to the receive loop, since it must not interrupt the toolkit.
volatile bool gRedrawDue;

void ShowDownloadProgress(PROGRESS_OPERATION Operation, UINTN Percent = 0) {
  gPercentShown = Percent;
  if (const auto* PostScreen = LocateProtocol<POST_SCREEN_PROTOCOL>())
    PostScreen->ShowProgressDialog(Operation, GetHiiText(STR_DOWNLOAD_TITLE).c_str(),
                                   GetHiiText(STR_DOWNLOADING_FILE).c_str(), nullptr, Percent, &gBox, nullptr);
}

void RedrawWhenDue() {
  if (!gRedrawDue)
    return;
  UINTN Total, Received;
  gDownloadProtocol.Download_GetProgress(&gDownloadProtocol, Total, Received);
  if (const UINTN Percent = Total != 0 ? Received * 100 / Total : 0; Percent != gPercentShown)
    ShowDownloadProgress(PROGRESS_OPERATION::Update, Percent);
  gRedrawDue = false;
}

void DownloadProgressTimer(EFI_EVENT, void*) {
  gRedrawDue = true;
}

}  // namespace

EFI_STATUS DownloadWithProgress(ServerConnection& Connection, PoolBuffer& Image) {
  ShowDownloadProgress(PROGRESS_OPERATION::Open);
  ScopedEvent Timer;
  CreateTimerEvent(Timer.Holder(), DownloadProgressTimer, nullptr, TimerPeriodic, kRedrawPeriod);
  const EFI_STATUS Status = Connection.DownloadNewestImage(Image, RedrawWhenDue);
  ShowDownloadProgress(PROGRESS_OPERATION::Close);
  return Status;
}
