#include "update/net/http/tcp_connection.h"

#include <algorithm>

#include "update/net/debug.h"

namespace {

constexpr UINT8 kTimeToLive = 128;
constexpr UINT32 kBufferSize = 0xFFFF;
constexpr UINT64 kSilenceSeconds = 20;
constexpr UINT64 kClosingSeconds = 4;
constexpr UINT64 kAbortSeconds = 1;

constexpr EFI_TCP4_OPTION kOptions{
    .ReceiveBufferSize = kBufferSize,
    .SendBufferSize = kBufferSize,
    .MaxSynBackLog = 5,
    .ConnectionTimeout = 15,
    .DataRetries = 12,
    .FinTimeout = 2,
    .TimeWaitTimeout = 1,
    .KeepAliveProbes = 6,
    .KeepAliveTime = 7200,
    .KeepAliveInterval = 30,
    .EnableNagle = true,
};

constexpr const CHAR16* kOpenFailure = u"Open Tcp4 Protocol Fail\n";

}  // namespace

EFI_STATUS TcpConnection::Connect(EFI_HANDLE Card, EFI_HANDLE Agent, const EFI_TCP4_ACCESS_POINT& AccessPoint,
                                  const EFI_IP4_IPCONFIG_DATA* Routes) {
  mCard = Card;
  mAgent = Agent;
  mAccessPoint = AccessPoint;
  mRoutes = Routes;
  return Reopen();
}

EFI_STATUS TcpConnection::Reopen() {
  Close();
  EFI_STATUS Status = EFI_SUCCESS;
  if (!mOperation.Event() && (EFI_ERROR(Status = mOperation.Create()) || EFI_ERROR(Status = mClosing.Create()))) {
    Failed(Status, u"InitializeInstanceData() error, close events\n");
    return Status;
  }
  if (EFI_ERROR(Status = mTcp4.Create(mCard, mAgent, {kOpenFailure, kOpenFailure, kOpenFailure})))
    return Status;
  if (Failed(Status = TCP_Configure(), u"Configure Instance Fail\n") ||
      Failed(Status = AddRoutes(mTcp4.Get(), mRoutes),
             u"TCP Add Route Fail, Status = %r\nHTTP add route table fail\n")) {
    Drop();
    return Status;
  }

  EFI_COMPLETION_TOKEN Token;
  mOperation.Arm(Token);
  if (Failed(Status = mTcp4->Connect(mTcp4.Get(), &Token), u"Connect to Server Fail\n"))
    mOperation.Refused();
  else
    Failed(Status = Await(Token), u"Connect to Flag Fail=%r\n");
  if (EFI_ERROR(Status))
    Drop();
  return Status;
}

EFI_STATUS TcpConnection::Send(MutableByteSpan Bytes) {
  if (!mTcp4)
    return EFI_NOT_STARTED;
  const auto Length = static_cast<UINT32>(Bytes.size());
  EFI_TCP4_TRANSMIT_DATA Data{
      .Push = true, .DataLength = Length, .FragmentCount = 1, .FragmentTable = {{Length, Bytes.data()}}};
  EFI_TCP4_IO_TOKEN Token{};
  Token.TxData = &Data;
  mOperation.Arm(Token);
  if (const EFI_STATUS Status = mTcp4->Transmit(mTcp4.Get(), &Token); EFI_ERROR(Status)) {
    mOperation.Refused();
    return Status;
  }
  return Await(Token);
}

EFI_STATUS TcpConnection::Receive(MutableByteSpan Room, UINTN& Received, bool (*KeepWaiting)()) {
  Received = 0;
  if (!mTcp4)
    return EFI_NOT_STARTED;
  const auto Length = static_cast<UINT32>(std::min<UINTN>(Room.size(), kBufferSize));
  EFI_TCP4_RECEIVE_DATA Data{.DataLength = Length, .FragmentCount = 1, .FragmentTable = {{Length, Room.data()}}};
  EFI_TCP4_IO_TOKEN Token{};
  Token.RxData = &Data;
  mOperation.Arm(Token);
  if (const EFI_STATUS Status = mTcp4->Receive(mTcp4.Get(), &Token); EFI_ERROR(Status)) {
    mOperation.Refused();
    return Status;
  }
  if (const EFI_STATUS Status = Await(Token, KeepWaiting); EFI_ERROR(Status))
    return Status;
  Received = std::min(Data.DataLength, Length);
  return Received > 0 ? EFI_SUCCESS : EFI_CONNECTION_FIN;
}

EFI_STATUS TcpConnection::Close() {
  if (!mTcp4)
    return EFI_NOT_STARTED;
  if (!CloseWithin(/*Abort=*/false, kClosingSeconds))
    Abort();
  return Drop();
}

EFI_STATUS TcpConnection::TCP_Configure() {
  const EFI_TCP4_CONFIG_DATA Settings{
      .TimeToLive = kTimeToLive, .AccessPoint = mAccessPoint, .ControlOption = &kOptions};
  const EFI_STATUS Status = mTcp4->Configure(mTcp4.Get(), &Settings);
  Failed(Status, u"TCP Configure Fail\n");
  return Status;
}

EFI_STATUS TcpConnection::Await(const EFI_COMPLETION_TOKEN& Token, bool (*KeepWaiting)()) {
  const EFI_STATUS Status = mOperation.Await(Token, kSilenceSeconds, [&] {
    mTcp4->Poll(mTcp4.Get());
    return !KeepWaiting || KeepWaiting();
  });
  // The token lives on the caller's stack, so the operation must end before the caller returns. A reset tells the
  // server that we have gone.
  if (mOperation.Pending()) {
    Abort();
    Drop();
  }
  return Status;
}

bool TcpConnection::CloseWithin(bool Abort, UINT64 Seconds) {
  EFI_TCP4_CLOSE_TOKEN Token{};
  mClosing.Arm(Token);
  Token.AbortOnClose = Abort;
  if (EFI_ERROR(mTcp4->Close(mTcp4.Get(), &Token))) {
    mClosing.Refused();
    return false;
  }
  const EFI_STATUS Status = mClosing.Await(Token, Seconds, [&] { mTcp4->Poll(mTcp4.Get()); });
  if (mClosing.Pending()) {
    EndOperations();
    return false;
  }
  return !EFI_ERROR(Status);
}

void TcpConnection::EndOperations() {
  if (!mOperation.Pending() && !mClosing.Pending())
    return;
  // Without a configuration the stack drops the connection and ends each of its operations.
  mTcp4->Configure(mTcp4.Get(), nullptr);
  for (Deadline Limit(kAbortSeconds); (mOperation.Pending() || mClosing.Pending()) && !Limit.Expired();)
    mTcp4->Poll(mTcp4.Get());
  if (mOperation.Pending() || mClosing.Pending())
    NetDebug(u"TCP operation not ended by the stack\n");
}

EFI_STATUS TcpConnection::Drop() {
  EndOperations();
  // Destroying the child is all that is left to end an operation that the stack still holds.
  const EFI_STATUS Status = mTcp4.Destroy();
  if (!EFI_ERROR(Status))
    NetDebug(u"Debug: Destroy child success\n");
  return Status;
}

void TcpConnection::Abort() {
  NetDebug(u"TCP connection reset\n");
  CloseWithin(/*Abort=*/true, kAbortSeconds);
}
