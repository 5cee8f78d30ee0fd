#include "update/internet/internet_update.h"

#include "engine/support/hii_strings.h"
#include "gsetup/bridge/view.h"
#include "platform/firmware_version.h"
#include "string_ids.h"
#include "update/flash/flash_road.h"
#include "update/internet/connection_page.h"
#include "update/internet/download_progress.h"
#include "update/net/http/text.h"

namespace {

// Set only while the connection stands.
std::unique_ptr<ServerConnection> gConnection;

void SetConnection(std::unique_ptr<ServerConnection> Connection) {
  gConnection = std::move(Connection);
  RefreshMainPanes();
}

void TearDownNetwork(UINT16 Title, UINT16 Text) {
  SetConnection(nullptr);
  ShowConnectionResult(Title, Text);
}

UINT64 RunningVersion() {
  std::string_view Digits = GetFirmwareVersion();
  return TakeDecimal(Digits);
}

void FetchUpdateIndex() {
  const IDX_DATA* Newest = gConnection->FetchNewestEntry();
  if (!Newest)
    TearDownNetwork(STR_FILE_NOT_FOUND_TITLE, STR_SERVER_CONNECTION_FAILED);
  else if (Newest->Version > RunningVersion())
    ShowUpdateOffer(Newest->Name);
  else
    ShowConnectionResult(STR_UP_TO_DATE_TITLE, STR_UP_TO_DATE);
}

}  // namespace

void OpenConnectionPage() {
  if (!EnsureNetworkStackEnabled())
    return;
  if (gConnection)
    FetchUpdateIndex();
  else
    ShowConnectionTypes();
}

bool IsUpdateServerConnected() {
  return gConnection != nullptr;
}

void ConnectAndFetchIndex(const CONNECTION_REQUEST& Request) {
  auto Connection = std::make_unique<ServerConnection>();
  if (EFI_ERROR(Connection->BringUpNetwork(Request)))
    return TearDownNetwork(STR_CONNECTION_FAILED, STR_CHECK_NETWORK_CONNECTION);
  SetConnection(std::move(Connection));
  FetchUpdateIndex();
}

void DownloadAndFlash() {
  ShowDownloadingNote();
  PoolBuffer Image;
  if (EFI_ERROR(DownloadWithProgress(*gConnection, Image)))
    return TearDownNetwork(STR_FILE_NOT_FOUND_TITLE, STR_SERVER_CONNECTION_FAILED);
  CloseConnectionPage();
  OfferImageForFlashing(Image, GetHiiText(STR_DOWNLOAD_SUCCEEDED));
}
