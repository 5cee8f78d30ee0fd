// A minimal HTTP/1.1 client: a connection on port 80 to the first of gDnsResolvedAddresses that answers, opened again
// when the server has closed it, and GET requests whose bodies may come with a length, in chunks, up to the close, and
// gzip-encoded.
#pragma once

#include <memory>

#include "platform/memory.h"
#include "update/net/http/tcp_connection.h"
#include "update/net/http/update_index.h"

inline constexpr EFI_STATUS kHttpFailure = ~EFI_STATUS{0};

// Why the last request failed, in the terms that the user is told.
enum class HTTP_FAULT : UINT8 {
  None,
  NoConnection,  // refused, reset, closed early or silent
  NotOnServer,   // 404 or 410
  Moved,         // a redirection, which is not followed
  Refused,       // any other 4xx
  ServerFailed,  // 5xx
  Unreadable,    // a head, a length, a coding or a status that cannot be used
  TooLarge,
  Stopped,  // by the user
};

struct HTTP_INSTANCE {
  EFI_HANDLE ImageHandle = nullptr;
  EFI_IPv4_ADDRESS StationAddress{};
  EFI_IPv4_ADDRESS SubnetMask{};
  TcpConnection Tcp4pack;
  UPDATE_INDEX Index;  // of the last GET_Idx
  HTTP_FAULT Fault = HTTP_FAULT::None;
  // Runs again and again while a response is awaited, so that the caller can draw its progress. When it returns
  // false, the request ends with HTTP_FAULT::Stopped.
  bool (*KeepWaiting)() = nullptr;
  // The USB drives that took a whole copy of the last download.
  UINTN CopiesKept = 0;
};

struct QIRO_HTTP_PROTOCOL {
  static constexpr EFI_GUID kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE Handle;
  HTTP_INSTANCE* HttpSession;
  EFI_STATUS (*DeviceHandle)(QIRO_HTTP_PROTOCOL*, CardList& Cards);
  EFI_STATUS (*StrToIPv4)(const CHAR16* Text, EFI_IPv4_ADDRESS& Address);
  EFI_STATUS(*HTTPInit)
  (QIRO_HTTP_PROTOCOL*, std::unique_ptr<HTTP_INSTANCE>& Instance, const EFI_IPv4_ADDRESS& StationAddress,
   const EFI_IPv4_ADDRESS& SubnetMask);
  EFI_STATUS (*HTTPConnect)(QIRO_HTTP_PROTOCOL*, EFI_HANDLE Card, const EFI_IP4_IPCONFIG_DATA* Routes, HTTP_INSTANCE&);
  EFI_STATUS (*GET_Idx)(QIRO_HTTP_PROTOCOL*, HTTP_INSTANCE&, const CHAR8* Host, const CHAR8* Path);
  void* Reserved;
  EFI_STATUS (*HTTPDisconnect)(QIRO_HTTP_PROTOCOL*, HTTP_INSTANCE&);
};

extern QIRO_HTTP_PROTOCOL gHttpProtocol;

// Sends a GET and receives the whole body of its response, which must have status 200 and at most LargestBody bytes
// once decoded. A connection that the server has closed in the meantime is opened again, once.
EFI_STATUS HTTP_Fetch(HTTP_INSTANCE&, std::string_view Host, std::string_view Path, UINTN LargestBody,
                      PoolBuffer& Body);
