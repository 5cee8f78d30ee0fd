// One TCP connection as blocking calls. Every wait has a limit, and a connection that reaches it is reset.
#pragma once

#include "platform/bytes.h"
#include "update/net/service.h"

// What Transmit and Receive report on a connection that the peer has closed or reset, whether the stack still holds it
// or has already taken it down.
inline bool IsEndedByPeer(EFI_STATUS Status) {
  return Status == EFI_CONNECTION_FIN || Status == EFI_CONNECTION_RESET || Status == EFI_ACCESS_DENIED;
}

class TcpConnection {
 public:
  TcpConnection() = default;
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;
  ~TcpConnection() { Close(); }

  // Opens the connection, and keeps the way to the peer for Reopen.
  EFI_STATUS Connect(EFI_HANDLE Card, EFI_HANDLE Agent, const EFI_TCP4_ACCESS_POINT&,
                     const EFI_IP4_IPCONFIG_DATA* Routes);
  // A new connection to the same peer, after this one has been closed.
  EFI_STATUS Reopen();
  bool IsOpen() const { return static_cast<bool>(mTcp4); }

  EFI_STATUS Send(MutableByteSpan Data);
  // Waits for at least one byte. KeepWaiting, when given, runs between the polls; when it says no, the connection is
  // reset and the result is EFI_ABORTED.
  EFI_STATUS Receive(MutableByteSpan Room, UINTN& Received, bool (*KeepWaiting)());
  // Ends the connection with a FIN, or with a reset when the peer does not finish closing in time.
  EFI_STATUS Close();

 private:
  EFI_STATUS TCP_Configure();
  EFI_STATUS Await(const EFI_COMPLETION_TOKEN&, bool (*KeepWaiting)() = nullptr);
  bool CloseWithin(bool Abort, UINT64 Seconds);
  void Abort();
  // Ends every operation that the stack holds, since each names memory of ours that it may write: a token on a
  // caller's stack, the buffer of a receive.
  void EndOperations();
  // Ends the operations, then the child.
  EFI_STATUS Drop();

  Completion mOperation;  // one runs at a time
  Completion mClosing;
  ServiceChild<EFI_TCP4_PROTOCOL> mTcp4;

  EFI_HANDLE mCard = nullptr;
  EFI_HANDLE mAgent = nullptr;
  EFI_TCP4_ACCESS_POINT mAccessPoint{};
  const EFI_IP4_IPCONFIG_DATA* mRoutes = nullptr;
};
