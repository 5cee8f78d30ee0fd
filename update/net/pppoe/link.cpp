#include "update/net/pppoe/link.h"

#include <algorithm>
#include <memory>

#include "platform/byte_reader.h"
#include "update/net/debug.h"

namespace {

constexpr CHILD_FAILURE_LINES kMnpLines{
    .NoService = u"Locate Mnp Service Binding Fail = %r\n",
    .NoChild = u"Create Mnp Child Fail= %r\n",
    .NotOpened = u"Open Mnp Protocol Fail= %r\n",
};

constexpr CHILD_FAILURE_LINES kIp4Lines{
    .NoService = u"Locate Ip Service Binding Protocol Fail= %r\n",
    .NoChild = u"Create Ip Child Handle Fail = %r\n",
    .NotOpened = u"Open Ip Protocol Fail= %r\n",
};

// Owns itself from Transmit until its event is signalled.
struct TRANSMISSION {
  SecretBuffer Bytes;
  ScopedEvent Done;
  EFI_MANAGED_NETWORK_TRANSMIT_DATA Data{};
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN Token{};
};

void PPPOE_TransmitCallback(EFI_EVENT, void* Transmission) {
  delete static_cast<TRANSMISSION*>(Transmission);
}

MAC_ADDRESS ReadMacAddress(const void* Bytes) {
  return ByteReader(Bytes, sizeof(MAC_ADDRESS)).Read<MAC_ADDRESS>();
}

}  // namespace

EFI_STATUS PppoeLink::Open(EFI_HANDLE Card, EFI_HANDLE Agent) {
  EFI_SIMPLE_NETWORK_MODE Mode{};
  EFI_STATUS Status;
  if (EFI_ERROR(Status = mMnp.Create(Card, Agent, kMnpLines)) ||
      EFI_ERROR(Status = mIp4.Create(Card, Agent, kIp4Lines)) ||
      Failed(Status = Listen(EtherType::PppoeDiscovery), u"Include Mnp Configuration Table Fail = %r\n") ||
      Failed(Status = mMnp->GetModeData(mMnp.Get(), nullptr, &Mode), u"Get Underlayer Mode(SnpMode) Fail = %r\n"))
    return Status;
  mOwnAddress = ReadMacAddress(&Mode.CurrentAddress);
  mMediaHeaderSize = Mode.MediaHeaderSize;
  return EFI_SUCCESS;
}

EFI_STATUS PppoeLink::Listen(EtherType Type) {
  const EFI_MANAGED_NETWORK_CONFIG_DATA Settings{
      .ProtocolTypeFilter = static_cast<UINT16>(Type),
      .EnableUnicastReceive = true,
      .EnableBroadcastReceive = true,
      .FlushQueuesOnReset = true,
  };
  return mMnp ? mMnp->Configure(mMnp.Get(), &Settings) : EFI_NOT_STARTED;
}

EFI_STATUS PppoeLink::StartReceiving(FrameHandler Handler, void* Context) {
  NetDebug(u"PPPOE Pre Receive\n");
  if (mReceiveEvent.Get()) {
    NetDebug(u"EFI ALREADY STARTED\n");
    return EFI_ALREADY_STARTED;
  }
  mHandler = Handler;
  mContext = Context;
  EFI_STATUS Status =
      gBS->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, PPPOE_ReceiveCallback, this, mReceiveEvent.Holder());
  if (!EFI_ERROR(Status) && EFI_ERROR(Status = PostReceive()))
    CloseEventAndClear(mReceiveEvent.Holder());
  return Status;
}

void PppoeLink::StopReceiving() {
  if (!mReceiveEvent.Get())
    return;
  const RaisedTpl Exclusive(TPL_CALLBACK);
  if (mReceiveToken.Status == EFI_SUCCESS && mReceiveToken.RxData)  // arrived, but not yet handled
    gBS->SignalEvent(mReceiveToken.RxData->RecycleEvent);
  mMnp->Cancel(mMnp.Get(), &mReceiveToken);
  CloseEventAndClear(mReceiveEvent.Holder());
}

EFI_STATUS PppoeLink::PPPOE_Send_Frame(const PPPOE_FRAME& Frame) {
  DebugFrame(u"PPPOE_Send_Frame", Frame);
  const std::vector<UINT8> Headers = BuildFrameHeaders(Frame);
  auto Sending = std::make_unique<TRANSMISSION>();
  auto& [Bytes, Done, Data, Token] = *Sending;
  Bytes = SecretBuffer(Headers.size() + Frame.Payload.size());
  if (!Bytes) {
    NetDebug(u"EFI OUT OF RESOURCES\n");
    return EFI_OUT_OF_RESOURCES;
  }
  std::copy(Frame.Payload.begin(), Frame.Payload.end(), std::copy(Headers.begin(), Headers.end(), Bytes.begin()));

  EFI_STATUS Status =
      gBS->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, PPPOE_TransmitCallback, Sending.get(), Done.Holder());
  if (Failed(Status, u"Create Event Fail\n"))
    return Status;
  const auto Size = static_cast<UINT32>(Bytes.size());
  Data = {.DataLength = Size - mMediaHeaderSize,
          .HeaderLength = static_cast<UINT16>(mMediaHeaderSize),
          .FragmentCount = 1,
          .FragmentTable = {{Size, Bytes.data()}}};
  Token.Event = Done.Get();
  Token.Status = EFI_NOT_READY;
  Token.TxData = &Data;

  const RaisedTpl UntilReleased(TPL_CALLBACK);
  if (Failed(Status = mMnp->Transmit(mMnp.Get(), &Token), u"Mnp Transmit Fail\n"))
    Sending.reset();
  static_cast<void>(Sending.release());
  return Status;
}

void PppoeLink::PPPOE_ReceiveCallback(EFI_EVENT, void* Self) {
  auto& Link = *static_cast<PppoeLink*>(Self);
  const EFI_MANAGED_NETWORK_RECEIVE_DATA* Data = Link.mReceiveToken.RxData;
  if (Failed(Link.mReceiveToken.Status, u"Mnp error, Status=%r.\n") || !Data)
    return;
  Link.Receive_PPPOE_Frame(*Data);
  gBS->SignalEvent(Data->RecycleEvent);
  Link.PostReceive();
}

void PppoeLink::Receive_PPPOE_Frame(const EFI_MANAGED_NETWORK_RECEIVE_DATA& Data) {
  PPPOE_FRAME Frame{ReadMacAddress(Data.DestinationAddress), ReadMacAddress(Data.SourceAddress),
                    EtherType{Data.ProtocolType}};
  const bool IsPppoe = Frame.Type == EtherType::PppoeDiscovery || Frame.Type == EtherType::PppoeSession;
  if (IsPppoe && ParsePppoePacket({static_cast<const UINT8*>(Data.PacketData), Data.DataLength}, Frame))
    mHandler(mContext, Frame);
}

EFI_STATUS PppoeLink::PostReceive() {
  mReceiveToken.Event = mReceiveEvent.Get();
  mReceiveToken.Status = EFI_NOT_READY;
  mReceiveToken.RxData = nullptr;
  return mMnp->Receive(mMnp.Get(), &mReceiveToken);
}
