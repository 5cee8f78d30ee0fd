// The boxes that show that the update is at work: one while the server is reached, one while the archive arrives.
#pragma once

#include "update/internet/server_connection.h"

// While it lives, a box says that the server is being reached and counts the seconds. Esc ends every wait of the
// network clients at once.
class ConnectingBox {
 public:
  ConnectingBox();
  ConnectingBox(const ConnectingBox&) = delete;
  ConnectingBox& operator=(const ConnectingBox&) = delete;
  ~ConnectingBox();

  // Whether the user pressed Esc.
  bool Stopped() const;

 private:
  ScopedEvent mTimer;
};

// Downloads the newest image with the box open. Esc stops the download.
EFI_STATUS DownloadWithProgress(ServerConnection&, PoolBuffer& Image);
