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

struct RESULT_TEXTS {
  UINT16 Title;
  UINT16 Text;
};

// A failure of the server, of the way to it, or of the archive it sent.
RESULT_TEXTS ExplainFailure(HTTP_FAULT Fault, EFI_STATUS Status) {
  switch (Fault) {
    case HTTP_FAULT::None: break;
    case HTTP_FAULT::NoConnection: return {STR_CONNECTION_FAILED, STR_SERVER_CONNECTION_FAILED};
    case HTTP_FAULT::NotOnServer: return {STR_FILE_NOT_FOUND_TITLE, STR_FILE_NOT_ON_SERVER};
    case HTTP_FAULT::Moved: return {STR_FILE_NOT_FOUND_TITLE, STR_FILE_MOVED};
    case HTTP_FAULT::Refused: return {STR_SERVER_ERROR_TITLE, STR_SERVER_REFUSED_REQUEST};
    case HTTP_FAULT::ServerFailed: return {STR_SERVER_ERROR_TITLE, STR_SERVER_FAILED};
    case HTTP_FAULT::Unreadable: return {STR_DOWNLOAD_FAILED_TITLE, STR_REPLY_UNREADABLE};
    case HTTP_FAULT::TooLarge: return {STR_DOWNLOAD_FAILED_TITLE, STR_FILE_TOO_LARGE};
    case HTTP_FAULT::Stopped: return {STR_DOWNLOAD_FAILED_TITLE, STR_DOWNLOAD_STOPPED};
  }
  if (Status == EFI_UNSUPPORTED)
    return {STR_DOWNLOAD_FAILED_TITLE, STR_ARCHIVE_UNSUPPORTED};
  return {STR_DOWNLOAD_FAILED_TITLE, STR_ARCHIVE_DAMAGED};
}

// Why the server could not be reached, where its name is what failed.
UINT16 ExplainNoConnection(EFI_STATUS NameLookup) {
  switch (NameLookup) {
    case EFI_BUFFER_TOO_SMALL: return STR_NAME_ANSWER_CUT_SHORT;
    // A name server that keeps silent to every attempt leaves the name as unknown as one that has no such name.
    case EFI_NOT_FOUND:
    case EFI_TIMEOUT: return STR_HOST_NAME_NOT_FOUND;
    default: return STR_CHECK_NETWORK_CONNECTION;
  }
}

void TearDownAfter(EFI_STATUS Status) {
  const auto [Title, Text] = ExplainFailure(gConnection->LastFault(), Status);
  TearDownNetwork(Title, Text);
}

void ShowIndex() {
  const UPDATE_INDEX& Index = gConnection->Index();
  const IDX_DATA& Newest = Index.Records[0];
  // A captive portal answers with its own page, and nothing here says whether a newer version exists.
  if (Index.Listed == 0)
    TearDownNetwork(STR_SERVER_ERROR_TITLE, STR_INDEX_UNREADABLE);
  else if (Newest.Version > RunningVersion())
    ShowUpdateOffer(Newest.Name);
  else if (Index.NewestRefused > RunningVersion())
    ShowConnectionResult(STR_OFFER_TITLE, STR_NEWER_ENTRY_UNUSABLE);
  else
    ShowConnectionResult(STR_UP_TO_DATE_TITLE, STR_UP_TO_DATE);
}

void TearDownAfterStop() {
  TearDownNetwork(STR_OFFER_TITLE, STR_CONNECTING_STOPPED);
}

void FetchUpdateIndex() {
  EFI_STATUS Status;
  bool Stopped;
  {
    const ConnectingBox Box;
    Status = gConnection->FetchIndex();
    Stopped = Box.Stopped();
  }
  if (Stopped)
    TearDownAfterStop();
  else if (EFI_ERROR(Status))
    TearDownAfter(Status);
  else
    ShowIndex();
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
  EFI_STATUS Status;
  bool Stopped;
  {
    const ConnectingBox Box;
    Status = Connection->BringUpNetwork(Request);
    Stopped = Box.Stopped();
  }
  if (Stopped)
    return TearDownAfterStop();
  if (EFI_ERROR(Status))
    return TearDownNetwork(STR_CONNECTION_FAILED, ExplainNoConnection(Connection->NameLookupStatus()));
  SetConnection(std::move(Connection));
  FetchUpdateIndex();
}

void DownloadAndFlash() {
  ShowDownloadingNote();
  PoolBuffer Image;
  if (const EFI_STATUS Status = DownloadWithProgress(*gConnection, Image); EFI_ERROR(Status))
    return TearDownAfter(Status);
  // Should the flash be cut short, the recovery notice asks for a drive that holds the file.
  std::u16string Note = GetHiiText(STR_DOWNLOAD_SUCCEEDED);
  if (gConnection->CopiesKept() == 0)
    Note += u"\n" + GetHiiText(STR_NO_COPY_KEPT);
  // Nothing more is fetched, and the server need not hold the connection while the user decides.
  SetConnection(nullptr);
  CloseConnectionPage();
  OfferImageForFlashing(Image, Note);
}
