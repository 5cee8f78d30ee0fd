// A minimal HTTP/1.1 client: one connection to gDnsResolvedAddress on port 80, GET requests, and responses that state
// their length.
#pragma once

#include <memory>

#include "platform/memory.h"
#include "update/net/http/tcp_connection.h"
#include "update/net/http/update_index.h"

inline constexpr EFI_STATUS kHttpFailure = ~EFI_STATUS{0};

struct HTTP_INSTANCE {
  EFI_HANDLE ImageHandle = nullptr;
  EFI_IPv4_ADDRESS StationAddress{};
  EFI_IPv4_ADDRESS SubnetMask{};
  TcpConnection Tcp4pack;
  UPDATE_INDEX Index;  // of the last GET_Idx
  // Runs again and again while a response arrives, so that the caller can draw its progress.
  void (*WhileReceiving)() = nullptr;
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

EFI_STATUS HTTP_GET(HTTP_INSTANCE&, std::string_view Host, std::string_view Path);
