// The progress box of a download.
#pragma once

#include "update/internet/server_connection.h"

// Downloads the newest image with the box open.
EFI_STATUS DownloadWithProgress(ServerConnection&, PoolBuffer& Image);
