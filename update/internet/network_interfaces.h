// The five network clients, published as protocols on one handle for as long as a connection needs them.
#pragma once

#include "update/net/cable.h"
#include "update/net/dns.h"
#include "update/net/http/download.h"
#include "update/net/pppoe/pppoe.h"

class NetworkInterfaces {
 public:
  NetworkInterfaces() = default;
  NetworkInterfaces(const NetworkInterfaces&) = delete;
  NetworkInterfaces& operator=(const NetworkInterfaces&) = delete;
  ~NetworkInterfaces();

  // After success none of the pointers is null.
  EFI_STATUS InstallNetworkProtocols();

  QIRO_DNS_PROTOCOL* Dns = nullptr;
  QIRO_HTTP_PROTOCOL* Http = nullptr;
  QIRO_PPPOE_PROTOCOL* Pppoe = nullptr;
  QIRO_CABLE_PROTOCOL* Cable = nullptr;
  QIRO_DOWNLOAD_PROTOCOL* Download = nullptr;

 private:
  EFI_HANDLE mHandle = nullptr;
};
