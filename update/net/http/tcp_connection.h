// One TCP connection as blocking calls. Every wait has a limit, and a connection that reaches it is reset.
#pragma once

#include "platform/bytes.h"
#include "update/net/service.h"

class TcpConnection {
 public:
  EFI_STATUS Connect(EFI_HANDLE Card, EFI_HANDLE Agent, const EFI_TCP4_ACCESS_POINT&,
                     const EFI_IP4_IPCONFIG_DATA* Routes);
  EFI_STATUS Send(MutableByteSpan Data);
  // Waits for at least one byte. Idle, when given, runs between the polls.
  EFI_STATUS Receive(MutableByteSpan Room, UINTN& Received, void (*Idle)());
  EFI_STATUS Close();

 private:
  EFI_STATUS TCP_Configure(const EFI_TCP4_ACCESS_POINT&);
  EFI_STATUS Await(const EFI_COMPLETION_TOKEN&, void (*Idle)() = nullptr);

  Completion mOperation;  // one runs at a time
  ServiceChild<EFI_TCP4_PROTOCOL> mTcp4;
};
