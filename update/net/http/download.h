// Fetches a firmware archive over a standing HTTP connection, unpacks it and leaves a copy on the USB drives.
#pragma once

#include "update/net/http/http.h"

struct QIRO_DOWNLOAD_PROTOCOL {
  static constexpr EFI_GUID kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

  HTTP_INSTANCE* HttpSession;
  // Rom is filled only with Unzip. A failed copy does not fail the download.
  EFI_STATUS(*Download_File)
  (HTTP_INSTANCE& Session, const CHAR8* Host, const CHAR8* Path, bool Unzip, bool CopyToUsb, PoolBuffer& Rom);
  EFI_STATUS (*Download_GetProgress)(QIRO_DOWNLOAD_PROTOCOL*, UINTN& Total, UINTN& Received);
};

extern QIRO_DOWNLOAD_PROTOCOL gDownloadProtocol;
