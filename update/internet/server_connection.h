// A connection to the update server: the link, the name lookup and HTTP on top. It knows nothing of the screen.
#pragma once

#include "update/internet/connection_request.h"
#include "update/internet/network_interfaces.h"

// Serves one attempt. Destroying it closes whatever was opened and stops the link.
class ServerConnection {
 public:
  ServerConnection();
  ~ServerConnection();

  // On a board with two cards, the second is tried when the first leads nowhere. Every wait has a limit.
  EFI_STATUS BringUpNetwork(const CONNECTION_REQUEST&);

  // This board's index. After a failure, LastFault says why.
  EFI_STATUS FetchIndex();
  const UPDATE_INDEX& Index() const { return mHttp->Index; }

  // Fetches and unpacks the newest entry's archive, and leaves a copy of the image on the USB drives. KeepWaiting runs
  // while the server is awaited, and can stop the download.
  EFI_STATUS DownloadNewestImage(PoolBuffer& Image, bool (*KeepWaiting)());
  // The USB drives that hold a whole copy of the last download.
  UINTN CopiesKept() const { return mHttp ? mHttp->CopiesKept : 0; }

  HTTP_FAULT LastFault() const { return mHttp ? mHttp->Fault : HTTP_FAULT::NoConnection; }
  // How the last lookup of the server's name ended, as the DNS client's GetIPbyName says; EFI_SUCCESS before one.
  EFI_STATUS NameLookupStatus() const { return mNameLookup; }

 private:
  struct UPDATE_SERVER {
    const CHAR8* Host;
    const CHAR8* IndexFolder;
  };
  static UPDATE_SERVER ChooseServer();

  template <typename Attempt>
  EFI_STATUS TryCards(const CardList&, Attempt);
  EFI_STATUS TakeLease();
  EFI_STATUS Dial(const PPPOE_CONFIG&);
  EFI_STATUS DialOn(EFI_HANDLE Card, const PPPOE_CONFIG&);
  EFI_STATUS ReachServerFrom(const FIXED_ADDRESSES&);

  EFI_STATUS ReachServer();
  EFI_STATUS ResolveHost();
  EFI_STATUS ConnectHttp();

  const UPDATE_SERVER mServer;
  NetworkInterfaces mClients;
  UINTN mCardIndex = 0;  // into every client's list of cards
  bool mHasLease = false;
  EFI_STATUS mNameLookup = EFI_SUCCESS;
  std::unique_ptr<PPPOE_SERVICE> mPppoe;

  // What the link gave. A PPPoE session has no routes.
  EFI_IP4_ROUTE_TABLE mDefaultRoute{};
  EFI_IP4_IPCONFIG_DATA mAddresses{};
  EFI_IPv4_ADDRESS mDnsServer{};

  std::unique_ptr<HTTP_INSTANCE> mHttp;
};
