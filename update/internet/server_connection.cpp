#include "update/internet/server_connection.h"

#include <algorithm>

#include "build_settings.h"
#include "engine/support/variables.h"
#include "update/net/addresses.h"
#include "update/net/debug.h"

namespace {

// One byte, which says from which of the two servers this board is updated.
constexpr CHAR16 kServerFlagName[] = u"FTMActiveFlag";
constexpr EFI_GUID kServerFlagGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

constexpr UINTN kDnsRetries = 2;
constexpr EFI_IPv4_ADDRESS kPointToPointMask{{255, 255, 255, 255}};

EFI_IPv4_ADDRESS PublicResolver() {
  EFI_IPv4_ADDRESS Address{};
  StrToIPv4(kPublicResolver, Address);
  return Address;
}

// The index holds only printable ASCII.
std::string DownloadPathOf(const IDX_DATA& Entry) {
  std::string Path;
  for (const CHAR16 Character : Entry.ROMPath + u'/' + Entry.Name)
    Path += Character == u'\\' ? '/' : static_cast<CHAR8>(Character);
  return Path;
}

}  // namespace

ServerConnection::ServerConnection() : mServer(ChooseServer()) {}

ServerConnection::~ServerConnection() {
  mHttp.reset();  // while the link can still tell the server
  if (mPppoe)
    mClients.Pppoe->Stop(mClients.Pppoe, *mPppoe);
  if (mHasLease)
    mClients.Cable->Stop(mClients.Cable);
}

ServerConnection::UPDATE_SERVER ServerConnection::ChooseServer() {
  if (ReadVariable<UINT8>(kServerFlagName, kServerFlagGuid).value_or(1) == 1)
    return {kUpdateHost, "/pub/QIRO/mb/idx/AM4/private/"};
  return {kSecondUpdateHost, "/pub/QIRO/mb/idx/Z2/"};
}

EFI_STATUS ServerConnection::BringUpNetwork(const CONNECTION_REQUEST& Request) {
  EFI_STATUS Status = mClients.InstallNetworkProtocols();
  if (EFI_ERROR(Status))
    return Status;
  if (Request.Type == ConnectionType::FixedIp)
    return ReachServerFrom(Request.Fixed);
  Status = Request.Type == ConnectionType::Pppoe ? Dial(Request.Account) : TakeLease();
  return EFI_ERROR(Status) ? Status : ReachServer();
}

EFI_STATUS ServerConnection::FetchIndex() {
  std::string Path = std::string(mServer.IndexFolder) + kBoardName + ".idx";
  std::replace(Path.begin(), Path.end(), ' ', '-');
  return mClients.Http->GET_Idx(mClients.Http, *mHttp, mServer.Host, Path.c_str());
}

EFI_STATUS ServerConnection::DownloadNewestImage(PoolBuffer& Image, bool (*KeepWaiting)()) {
  const std::string Path = DownloadPathOf(mHttp->Index.Records[0]);
  mHttp->KeepWaiting = KeepWaiting;
  const EFI_STATUS Status =
      mClients.Download->Download_File(*mHttp, mServer.Host, Path.c_str(), /*Unzip=*/true, /*CopyToUsb=*/true, Image);
  mHttp->KeepWaiting = nullptr;
  return Status;
}

template <typename Attempt>
EFI_STATUS ServerConnection::TryCards(const CardList& Cards, Attempt TryCard) {
  const EFI_STATUS Status = TryCard(Cards[mCardIndex]);
  return EFI_ERROR(Status) && Cards.size() == 2 ? TryCard(Cards[++mCardIndex]) : Status;
}

EFI_STATUS ServerConnection::TakeLease() {
  QIRO_CABLE_PROTOCOL* Cable = mClients.Cable;
  const auto Start = [&](EFI_HANDLE Card) { return Cable->Start(Cable, Card, &mAddresses); };
  CardList Cards;
  EFI_STATUS Status;
  if (Failed(Status = Cable->DeviceHandle(Cable, Cards), u"qirocable->DeviceHandle = %r\n") ||
      Failed(Status = TryCards(Cards, Start), u"qirocable->Start = %r\n"))
    return Status;
  mHasLease = true;
  mDefaultRoute = *PoolPtr(std::exchange(mAddresses.RouteTable, &mDefaultRoute));
  mDnsServer = PublicResolver();
  return EFI_SUCCESS;
}

EFI_STATUS ServerConnection::Dial(const PPPOE_CONFIG& Account) {
  CardList Cards;
  if (const EFI_STATUS Status = mClients.Pppoe->DeviceHandle(mClients.Pppoe, Cards);
      Failed(Status, u"qiropppoe->DeviceHandle = %r\n"))
    return Status;
  mAddresses.SubnetMask = kPointToPointMask;
  return TryCards(Cards, [&](EFI_HANDLE Card) { return DialOn(Card, Account); });
}

EFI_STATUS ServerConnection::DialOn(EFI_HANDLE Card, const PPPOE_CONFIG& Account) {
  QIRO_PPPOE_PROTOCOL* Pppoe = mClients.Pppoe;
  EFI_STATUS Status;
  if (Failed(Status = Pppoe->PPPOEInit(Pppoe, Card, mPppoe, Account), u"qiropppoe->PPPOEInit = %r\n") ||
      Failed(Status = Pppoe->Discovery(Pppoe, *mPppoe), u"qiropppoe->Discovery = %r\n") ||
      Failed(Status = Pppoe->Session(Pppoe, *mPppoe, mAddresses.StationAddress, mDnsServer),
             u"qiropppoe->Session = %r\n"))
    mPppoe.reset();
  return Status;
}

// A fixed address has no exchange that shows which card has the cable, so the whole way is tried from each.
EFI_STATUS ServerConnection::ReachServerFrom(const FIXED_ADDRESSES& Fixed) {
  CardList Cards;
  if (const EFI_STATUS Status =
          ListCards(EFI_IP4_CONFIG_PROTOCOL::kGuid, Cards, u"Locate Handle Buffer support Ip4 Config = %r\n");
      EFI_ERROR(Status))
    return Status;
  mDefaultRoute.GatewayAddress = Fixed.Gateway;
  mAddresses = {Fixed.Station, Fixed.SubnetMask, 1, &mDefaultRoute};
  mDnsServer = Fixed.DnsServer;
  return TryCards(Cards, [this](EFI_HANDLE) { return ReachServer(); });
}

EFI_STATUS ServerConnection::ReachServer() {
  const EFI_STATUS Status = ResolveHost();
  return EFI_ERROR(Status) ? Status : ConnectHttp();
}

EFI_STATUS ServerConnection::ResolveHost() {
  QIRO_DNS_PROTOCOL* Dns = mClients.Dns;
  CardList Cards;
  EFI_STATUS Status = Dns->DNSDeviceHandle(Dns, Cards);
  if (Failed(Status, u"qirodns->DNSDeviceHandle = %r\n") || mCardIndex >= Cards.size())
    return EFI_NOT_FOUND;

  gDnsStationAddress = mAddresses.StationAddress;
  gDnsServerAddress = mDnsServer;
  for (UINTN Retries = 0;; ++Retries) {
    std::unique_ptr<DNS_INSTANCE> Instance;
    if (Failed(Status = Dns->DNSInit(Dns, Instance, mAddresses.SubnetMask), u"qirodns->DNSInit = %r\n") ||
        Failed(Status = Dns->DNSConnect(Dns, Cards[mCardIndex], &mAddresses, *Instance), u"qirodns->DNSConnect = %r\n"))
      return Status;
    Failed(Status = Dns->GetIPbyName(Dns, *Instance, mServer.Host), u"qirodns->GetIPbyName = %r\n");
    mNameLookup = Status;
    if (Status != EFI_TIMEOUT || Retries == kDnsRetries)
      return Status;
    gDnsServerAddress = PublicResolver();
  }
}

EFI_STATUS ServerConnection::ConnectHttp() {
  QIRO_HTTP_PROTOCOL* Http = mClients.Http;
  CardList Cards;
  EFI_STATUS Status = Http->DeviceHandle(Http, Cards);
  if (Failed(Status, u"qirohttp->DeviceHandle = %r\n") || mCardIndex >= Cards.size())
    return EFI_NOT_FOUND;
  if (Failed(Status = Http->HTTPInit(Http, mHttp, mAddresses.StationAddress, mAddresses.SubnetMask),
             u"qirohttp->HTTPInit = %r\n") ||
      Failed(Status = Http->HTTPConnect(Http, Cards[mCardIndex], &mAddresses, *mHttp), u"qirohttp->HTTPConnect = %r\n"))
    return Status;
  Http->HttpSession = mClients.Download->HttpSession = mHttp.get();
  return EFI_SUCCESS;
}
