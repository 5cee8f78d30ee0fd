// The IPv4 network stack: managed network, IP4, DHCP4, UDP4 and TCP4. Each is reached through a child that the card's
// service binding makes.
#pragma once

#include "platform/uefi/driver_model.h"

struct EFI_IPv4_ADDRESS {
  UINT8 Addr[4];

  friend constexpr bool operator==(const EFI_IPv4_ADDRESS&, const EFI_IPv4_ADDRESS&) = default;
};

struct EFI_MAC_ADDRESS {
  UINT8 Addr[32];
};

struct EFI_FRAGMENT_DATA {
  UINT32 FragmentLength;
  void* FragmentBuffer;
};

struct EFI_SIMPLE_NETWORK_MODE {
  UINT32 State;
  UINT32 HwAddressSize;
  UINT32 MediaHeaderSize;
  UINT32 MaxPacketSize;
  UINT32 NvRamSize;
  UINT32 NvRamAccessSize;
  UINT32 ReceiveFilterMask;
  UINT32 ReceiveFilterSetting;
  UINT32 MaxMCastFilterCount;
  UINT32 MCastFilterCount;
  EFI_MAC_ADDRESS MCastFilter[16];
  EFI_MAC_ADDRESS CurrentAddress;
  EFI_MAC_ADDRESS BroadcastAddress;
  EFI_MAC_ADDRESS PermanentAddress;
  UINT8 IfType;
  BOOLEAN MacAddressChangeable;
  BOOLEAN MultipleTxSupported;
  BOOLEAN MediaPresentSupported;
  BOOLEAN MediaPresent;
};
static_assert(sizeof(EFI_SIMPLE_NETWORK_MODE) == 656);

// A card's own driver. A buffer given to Transmit is in use until GetStatus hands it back.
struct EFI_SIMPLE_NETWORK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;
  using Self = EFI_SIMPLE_NETWORK_PROTOCOL;

  UINT64 Revision;
  void* Start;
  void* Stop;
  void* Initialize;
  void* Reset;
  void* Shutdown;
  void* ReceiveFilters;
  void* StationAddress;
  void* Statistics;
  void* MCastIpToMac;
  void* NvData;
  EFI_STATUS (*GetStatus)(Self*, UINT32* InterruptStatus, void** SentBuffer);
  // With a HeaderSize, the driver fills in the start of the buffer from the last three arguments.
  EFI_STATUS(*Transmit)
  (Self*, UINTN HeaderSize, UINTN Size, void* Buffer, EFI_MAC_ADDRESS* Source, EFI_MAC_ADDRESS* Destination,
   UINT16* Type);
  EFI_STATUS(*Receive)
  (Self*, UINTN* HeaderSize, UINTN* Size, void* Buffer, EFI_MAC_ADDRESS* Source, EFI_MAC_ADDRESS* Destination,
   UINT16* Type);
  EFI_EVENT WaitForPacket;
  EFI_SIMPLE_NETWORK_MODE* Mode;
};

struct EFI_MANAGED_NETWORK_CONFIG_DATA {
  UINT32 ReceivedQueueTimeoutValue;
  UINT32 TransmitQueueTimeoutValue;
  UINT16 ProtocolTypeFilter;
  BOOLEAN EnableUnicastReceive;
  BOOLEAN EnableMulticastReceive;
  BOOLEAN EnableBroadcastReceive;
  BOOLEAN EnablePromiscuousReceive;
  BOOLEAN FlushQueuesOnReset;
  BOOLEAN EnableReceiveTimestamps;
  BOOLEAN DisableBackgroundPolling;
};

struct EFI_MANAGED_NETWORK_RECEIVE_DATA {
  EFI_TIME Timestamp;
  EFI_EVENT RecycleEvent;
  UINT32 PacketLength;
  UINT32 HeaderLength;
  UINT32 AddressLength;
  UINT32 DataLength;
  BOOLEAN BroadcastFlag;
  BOOLEAN MulticastFlag;
  BOOLEAN PromiscuousFlag;
  UINT16 ProtocolType;
  const void* DestinationAddress;
  const void* SourceAddress;
  const void* MediaHeader;
  const void* PacketData;
};

struct EFI_MANAGED_NETWORK_TRANSMIT_DATA {
  EFI_MAC_ADDRESS* DestinationAddress;
  EFI_MAC_ADDRESS* SourceAddress;
  UINT16 ProtocolType;
  UINT32 DataLength;
  UINT16 HeaderLength;
  UINT16 FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

// The firmware fills in Status and signals Event when the operation has ended.
struct EFI_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
};

template <typename ReceiveData, typename TransmitData>
struct EFI_PACKET_TOKEN : EFI_COMPLETION_TOKEN {
  union {
    ReceiveData* RxData;
    TransmitData* TxData;
  };
};

using EFI_MANAGED_NETWORK_COMPLETION_TOKEN =
    EFI_PACKET_TOKEN<EFI_MANAGED_NETWORK_RECEIVE_DATA, EFI_MANAGED_NETWORK_TRANSMIT_DATA>;

struct EFI_MANAGED_NETWORK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;
  using Self = EFI_MANAGED_NETWORK_PROTOCOL;

  EFI_STATUS (*GetModeData)(Self*, EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE*);
  EFI_STATUS (*Configure)(Self*, const EFI_MANAGED_NETWORK_CONFIG_DATA*);
  void* McastIpToMac;
  void* Groups;
  EFI_STATUS (*Transmit)(Self*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*);
  EFI_STATUS (*Receive)(Self*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*);
  EFI_STATUS (*Cancel)(Self*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*);
  EFI_STATUS (*Poll)(Self*);
};

// Only ever opened here, never called.
struct EFI_IP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;
};

// Only ever counted here: it marks the cards that can be given an address.
struct EFI_IP4_CONFIG_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;
};

struct EFI_IP4_ROUTE_TABLE {
  EFI_IPv4_ADDRESS SubnetAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS GatewayAddress;
};

struct EFI_IP4_IPCONFIG_DATA {
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT32 RouteTableSize;
  EFI_IP4_ROUTE_TABLE* RouteTable;
};

enum EFI_DHCP4_STATE : UINT32 { Dhcp4Stopped, Dhcp4Init, Dhcp4Selecting, Dhcp4Requesting, Dhcp4Bound };

// Length bytes of data follow.
struct EFI_DHCP4_PACKET_OPTION {
  UINT8 OpCode;
  UINT8 Length;
};

struct EFI_DHCP4_CONFIG_DATA {
  UINT32 DiscoverTryCount;
  UINT32* DiscoverTimeout;
  UINT32 RequestTryCount;
  UINT32* RequestTimeout;
  EFI_IPv4_ADDRESS ClientAddress;
  void* Dhcp4Callback;
  void* CallbackContext;
  UINT32 OptionCount;
  const EFI_DHCP4_PACKET_OPTION* const* OptionList;
};

struct EFI_DHCP4_MODE_DATA {
  EFI_DHCP4_STATE State;
  EFI_DHCP4_CONFIG_DATA ConfigData;
  EFI_IPv4_ADDRESS ClientAddress;
  EFI_MAC_ADDRESS ClientMacAddress;
  EFI_IPv4_ADDRESS ServerAddress;
  EFI_IPv4_ADDRESS RouterAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT32 LeaseTime;
  void* ReplyPacket;
};

struct EFI_DHCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;
  using Self = EFI_DHCP4_PROTOCOL;

  EFI_STATUS (*GetModeData)(Self*, EFI_DHCP4_MODE_DATA*);
  EFI_STATUS (*Configure)(Self*, const EFI_DHCP4_CONFIG_DATA*);
  EFI_STATUS (*Start)(Self*, EFI_EVENT Completion);
  void* RenewRebind;
  void* Release;
  EFI_STATUS (*Stop)(Self*);
};

struct EFI_UDP4_CONFIG_DATA {
  BOOLEAN AcceptBroadcast;
  BOOLEAN AcceptPromiscuous;
  BOOLEAN AcceptAnyPort;
  BOOLEAN AllowDuplicatePort;
  UINT8 TypeOfService;
  UINT8 TimeToLive;
  BOOLEAN DoNotFragment;
  UINT32 ReceiveTimeout;
  UINT32 TransmitTimeout;
  BOOLEAN UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT16 StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  UINT16 RemotePort;
};

struct EFI_UDP4_SESSION_DATA {
  EFI_IPv4_ADDRESS SourceAddress;
  UINT16 SourcePort;
  EFI_IPv4_ADDRESS DestinationAddress;
  UINT16 DestinationPort;
};

struct EFI_UDP4_RECEIVE_DATA {
  EFI_TIME TimeStamp;
  EFI_EVENT RecycleSignal;
  EFI_UDP4_SESSION_DATA UdpSession;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

struct EFI_UDP4_TRANSMIT_DATA {
  EFI_UDP4_SESSION_DATA* UdpSessionData;
  EFI_IPv4_ADDRESS* GatewayAddress;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

using EFI_UDP4_COMPLETION_TOKEN = EFI_PACKET_TOKEN<EFI_UDP4_RECEIVE_DATA, EFI_UDP4_TRANSMIT_DATA>;

struct EFI_UDP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;
  using Self = EFI_UDP4_PROTOCOL;

  EFI_STATUS (*GetModeData)(Self*, EFI_UDP4_CONFIG_DATA*, void* Ip4Mode, void* MnpConfig, void* SnpMode);
  EFI_STATUS (*Configure)(Self*, const EFI_UDP4_CONFIG_DATA*);
  void* Groups;
  EFI_STATUS(*Routes)
  (Self*, BOOLEAN Delete, const EFI_IPv4_ADDRESS* Subnet, const EFI_IPv4_ADDRESS* Mask,
   const EFI_IPv4_ADDRESS* Gateway);
  EFI_STATUS (*Transmit)(Self*, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS (*Receive)(Self*, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS (*Cancel)(Self*, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS (*Poll)(Self*);
};

struct EFI_TCP4_ACCESS_POINT {
  BOOLEAN UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT16 StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  UINT16 RemotePort;
  BOOLEAN ActiveFlag;
};

// Times are in seconds.
struct EFI_TCP4_OPTION {
  UINT32 ReceiveBufferSize;
  UINT32 SendBufferSize;
  UINT32 MaxSynBackLog;
  UINT32 ConnectionTimeout;
  UINT32 DataRetries;
  UINT32 FinTimeout;
  UINT32 TimeWaitTimeout;
  UINT32 KeepAliveProbes;
  UINT32 KeepAliveTime;
  UINT32 KeepAliveInterval;
  BOOLEAN EnableNagle;
  BOOLEAN EnableTimeStamp;
  BOOLEAN EnableWindowScaling;
  BOOLEAN EnableSelectiveAck;
  BOOLEAN EnablePathMtuDiscovery;
};

struct EFI_TCP4_CONFIG_DATA {
  UINT8 TypeOfService;
  UINT8 TimeToLive;
  EFI_TCP4_ACCESS_POINT AccessPoint;
  const EFI_TCP4_OPTION* ControlOption;
};

struct EFI_TCP4_RECEIVE_DATA {
  BOOLEAN UrgentFlag;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

struct EFI_TCP4_TRANSMIT_DATA {
  BOOLEAN Push;
  BOOLEAN Urgent;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

using EFI_TCP4_IO_TOKEN = EFI_PACKET_TOKEN<EFI_TCP4_RECEIVE_DATA, EFI_TCP4_TRANSMIT_DATA>;

struct EFI_TCP4_CLOSE_TOKEN : EFI_COMPLETION_TOKEN {
  BOOLEAN AbortOnClose;
};

struct EFI_TCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr EFI_GUID kServiceBindingGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;
  using Self = EFI_TCP4_PROTOCOL;

  void* GetModeData;
  // No configuration resets the connection and ends every pending operation.
  EFI_STATUS (*Configure)(Self*, const EFI_TCP4_CONFIG_DATA*);
  EFI_STATUS(*Routes)
  (Self*, BOOLEAN Delete, const EFI_IPv4_ADDRESS* Subnet, const EFI_IPv4_ADDRESS* Mask,
   const EFI_IPv4_ADDRESS* Gateway);
  EFI_STATUS (*Connect)(Self*, EFI_COMPLETION_TOKEN*);
  void* Accept;
  EFI_STATUS (*Transmit)(Self*, EFI_TCP4_IO_TOKEN*);
  EFI_STATUS (*Receive)(Self*, EFI_TCP4_IO_TOKEN*);
  EFI_STATUS (*Close)(Self*, EFI_TCP4_CLOSE_TOKEN*);
  void* Cancel;
  EFI_STATUS (*Poll)(Self*);
};
