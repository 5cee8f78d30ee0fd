// PPPoE frames to and from one card, through a managed-network child.
#pragma once

#include "update/net/pppoe/frame.h"
#include "update/net/service.h"

class PppoeLink {
 public:
  // Runs at TPL_CALLBACK for each well-formed frame.
  using FrameHandler = void (*)(void* Context, const PPPOE_FRAME&);

  EFI_STATUS Open(EFI_HANDLE Card, EFI_HANDLE Agent);
  const MAC_ADDRESS& OwnAddress() const { return mOwnAddress; }

  // The link lets one kind of frame through, discovery frames at first, or with Any both kinds.
  EFI_STATUS Listen(EtherType);

  EFI_STATUS StartReceiving(FrameHandler, void* Context);
  void StopReceiving();
  EFI_STATUS PPPOE_Send_Frame(const PPPOE_FRAME&);

 private:
  static void PPPOE_ReceiveCallback(EFI_EVENT, void* Self);
  void Receive_PPPOE_Frame(const EFI_MANAGED_NETWORK_RECEIVE_DATA&);
  EFI_STATUS PostReceive();

  MAC_ADDRESS mOwnAddress{};
  UINT32 mMediaHeaderSize = 0;
  FrameHandler mHandler = nullptr;
  void* mContext = nullptr;
  ScopedEvent mReceiveEvent;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN mReceiveToken{};
  ServiceChild<EFI_MANAGED_NETWORK_PROTOCOL> mMnp;
  ServiceChild<EFI_IP4_PROTOCOL> mIp4;
};
