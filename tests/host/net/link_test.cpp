#include <gmock/gmock.h>

#include <random>

#include "platform/byte_reader.h"
#include "platform/uefi/random.h"
#include "tests/host/net/hex.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/network.h"
#include "tests/host/rig/protocols.h"
#include "update/net/addresses.h"
#include "update/net/cable.h"
#include "update/net/dns.h"

using namespace std::chrono_literals;

namespace {

constexpr EFI_IPv4_ADDRESS kUntouched{{9, 9, 9, 9}};

TEST(Addresses, OnlyWellFormedTextChangesTheAddress) {
  const std::pair<const CHAR16*, EFI_IPv4_ADDRESS> Cases[] = {
      {u" \t192.168.1.1 x", {{192, 168, 1, 1}}},
      {u"0.0.0.255", {{0, 0, 0, 255}}},
      {u"192.168.1", kUntouched},
      {u"256.1.1.1", kUntouched},
      {u"1.2..3", kUntouched},
      {u"1.2.3.4x", kUntouched},
      {u"1.2.3.4294967297", kUntouched},
  };
  for (const auto& [Text, Expected] : Cases) {
    EFI_IPv4_ADDRESS Address = kUntouched;
    StrToIPv4(Text, Address);
    EXPECT_EQ(Address, Expected) << rig::ToUtf8(Text);
  }
}

TEST(Cable, SucceedsOnlyWithALeaseAndLeavesNoChild) {
  rig::NETWORK_CARD& Card = rig::NetworkCard();
  EFI_IP4_IPCONFIG_DATA Config{};
  EXPECT_EQ(gCableProtocol.Start(&gCableProtocol, Card.Handle, &Config), EFI_TIMEOUT);
  EXPECT_TRUE(rig::Now() >= 10s && rig::Now() < 12s);

  Card.Lease = {.State = Dhcp4Init};
  EXPECT_TRUE(EFI_ERROR(gCableProtocol.Start(&gCableProtocol, Card.Handle, &Config)));

  Card.Lease = {.State = Dhcp4Bound, .ClientAddress = {{10, 0, 0, 7}}, .RouterAddress = {{10, 0, 0, 1}}};
  ASSERT_EQ(gCableProtocol.Start(&gCableProtocol, Card.Handle, &Config), EFI_SUCCESS);
  EXPECT_EQ(Config.StationAddress, Card.Lease->ClientAddress);
  EXPECT_EQ(Config.RouteTable->GatewayAddress, Card.Lease->RouterAddress);
  EXPECT_EQ(Card.ChildCount, 0u);
  gBS->FreePool(Config.RouteTable);
}

class Dns : public testing::Test {
 protected:
  void SetUp() override {
    EFI_IP4_ROUTE_TABLE Routes[] = {{}, {.GatewayAddress = {{10, 0, 0, 1}}}};
    const EFI_IP4_IPCONFIG_DATA Config{.RouteTableSize = 2, .RouteTable = Routes};
    gDnsProtocol.DNSInit(&gDnsProtocol, mInstance, {});
    ASSERT_EQ(gDnsProtocol.DNSConnect(&gDnsProtocol, mCard.Handle, &Config, *mInstance), EFI_SUCCESS);
    ASSERT_EQ(mCard.Gateways.size(), 1u);
  }

  EFI_STATUS Resolve(const std::string& Name = "a.io") {
    gDnsResolvedAddress = kUntouched;
    return gDnsProtocol.GetIPbyName(&gDnsProtocol, *mInstance, Name.c_str());
  }

  rig::NETWORK_CARD& mCard = rig::NetworkCard();
  std::unique_ptr<DNS_INSTANCE> mInstance;
};

TEST_F(Dns, TakesTheFirstAddressOfAResponseToItsOwnQuery) {
  const std::string Question = "0161 02696f 00 0001 0001";
  const std::string Address = "c00c 0001 0001 0000003c 0004 c0000250";
  const struct {
    std::string Reply;  // after the id
    bool Accepted;
    bool WrongId = false;
  } Cases[] = {
      {"8180 0001 0001 0000 0000" + Question + Address, true},
      {"8180 0001 0002 0000 0000" + Question + "c00c 0005 0001 0000003c 0004 0162c00e" + Address, true},
      {"8180 0001 0001 0000 0000" + Question + "0161 02696f 00 0001 0001 0000003c 0004 c0000250", true},
      {"8180 0001 0001 0000 0000" + Question + "0141 02494f 00 0001 0001 0000003c 0004 c0000250", true},
      // The address of the alias b.io that the answer gives, of another name, and of an alias of another name.
      {"8180 0001 0002 0000 0000" + Question + "c00c 0005 0001 0000003c 0004 0162c00e" +
           "0162c00e 0001 0001 0000003c 0004 c0000250",
       true},
      {"8180 0001 0001 0000 0000" + Question + "046576696c 00 0001 0001 0000003c 0004 c0000250", false},
      {"8180 0001 0003 0000 0000" + Question + "0163c00e 0005 0001 0000003c 0002 c00c" +
           "c00c 0005 0001 0000003c 0004 0162c00e 0163c00e 0001 0001 0000003c 0004 c0000250",
       false},
      {"8180 0001 0001 0000 0000" + Question + Address, false, true},
      {"0180 0001 0001 0000 0000" + Question + Address, false},
      {"8183 0001 0000 0000 0000" + Question, false},
      {"8180 0001 0001 0000 0000 0162 02696f 00 0001 0001" + Address, false},
      {"8180 0001 ffff 0000 0000" + Question + "c00c 0001 0001 0000003c 0400 c0000250", false},
      {"81", false},
  };
  for (const auto& Case : Cases) {
    mCard.UdpPeer = [&](ByteSpan Query) {
      EXPECT_EQ(ToHex(Query.subspan(2)), ToHex(FromHex("0100 0001 0000 0000 0000" + Question)));
      rig::Bytes Reply = FromHex(ToHex(Query.first(2)) + Case.Reply);
      Reply[1] ^= Case.WrongId;
      return Reply;
    };
    EXPECT_EQ(EFI_ERROR(Resolve()), !Case.Accepted) << Case.Reply;
    EXPECT_EQ(gDnsResolvedAddress, Case.Accepted ? EFI_IPv4_ADDRESS({{192, 0, 2, 80}}) : kUntouched) << Case.Reply;
  }
}

TEST_F(Dns, KeepsEveryAddressInItsOrderAndTellsANameWithoutOneFromAnAnswerCutShortOrRefused) {
  const std::string Question = "0161 02696f 00 0001 0001";
  const std::string First = "c00c 0001 0001 0000003c 0004 c6336401";
  const std::string Second = "c00c 0001 0001 0000003c 0004 c0000250";
  const struct {
    std::string Reply;  // after the id
    EFI_STATUS Status;
    std::vector<EFI_IPv4_ADDRESS> Addresses;
  } Cases[] = {
      {"8180 0001 0003 0000 0000" + Question + "c00c 0005 0001 0000003c 0004 0162c00e" + First + Second,
       EFI_SUCCESS,
       {{{198, 51, 100, 1}}, {{192, 0, 2, 80}}}},
      {"8380 0001 0001 0000 0000" + Question + First, EFI_SUCCESS, {{{198, 51, 100, 1}}}},
      {"8380 0001 0000 0000 0000" + Question, EFI_BUFFER_TOO_SMALL, {}},
      {"8180 0001 0000 0000 0000" + Question, EFI_NOT_FOUND, {}},
      {"8183 0001 0000 0000 0000" + Question, EFI_NOT_FOUND, {}},
      {"8180 0001 0001 0000 0000" + Question + "c00c 001c 0001 0000003c 0010 20010db8000000000000000000000080",
       EFI_NOT_FOUND,
       {}},
      {"8182 0001 0000 0000 0000" + Question, EFI_PROTOCOL_ERROR, {}},
      {"8185 0001 0000 0000 0000" + Question, EFI_PROTOCOL_ERROR, {}},
      {"8100 0001 0001 0000 0000" + Question + First, EFI_PROTOCOL_ERROR, {}},
      {"8180 0001 0002 0000 0000" + Question + First + "c00c 0001 0001 0000003c 0004 c000",
       EFI_SUCCESS,
       {{{198, 51, 100, 1}}}},
  };
  for (const auto& Case : Cases) {
    mCard.UdpPeer = [&](ByteSpan Query) { return FromHex(ToHex(Query.first(2)) + Case.Reply); };
    gDnsResolvedAddresses.clear();
    EXPECT_EQ(Resolve(), Case.Status) << Case.Reply;
    EXPECT_EQ(gDnsResolvedAddresses, Case.Addresses) << Case.Reply;
  }
}

TEST_F(Dns, AStrayOrForgedDatagramIsPassedOverAndTheAnswerAfterItTaken) {
  const std::string Question = "0161 02696f 00 0001 0001";
  const std::string Forged = "c00c 0001 0001 0000003c 0004 cb007142";
  const std::string Address = "c00c 0001 0001 0000003c 0004 c0000250";
  const struct {
    const char* Name;
    std::string Datagram;  // after the id
    bool WrongId = false;
    std::optional<EFI_IPv4_ADDRESS> Source = std::nullopt;
    std::optional<UINT16> SourcePort = std::nullopt;
    EFI_STATUS Status = EFI_SUCCESS;
  } Strays[] = {
      {"another id", "8180 0001 0001 0000 0000" + Question + Forged, true},
      {"another port", "8180 0001 0001 0000 0000" + Question + Forged, false, std::nullopt, 5353},
      {"another sender", "8180 0001 0001 0000 0000" + Question + Forged, false, EFI_IPv4_ADDRESS{{203, 0, 113, 66}}},
      {"another question", "8180 0001 0001 0000 0000 046576696c 00 0001 0001" + Forged},
      {"another type", "8180 0001 0001 0000 0000 0161 02696f 00 001c 0001" + Forged},
      {"a query", "0100 0001 0000 0000 0000" + Question},
      {"too short", "81"},
      {"port unreachable", "", false, std::nullopt, std::nullopt, EFI_PORT_UNREACHABLE},
      {"another ICMP error", "", false, std::nullopt, std::nullopt, EFI_ICMP_ERROR},
  };
  for (const auto& Stray : Strays) {
    SCOPED_TRACE(Stray.Name);
    for (const bool Answered : {false, true}) {
      mCard.UdpPeer = [&](ByteSpan Query) {
        rig::Bytes Datagram = FromHex(ToHex(Query.first(2)) + Stray.Datagram);
        Datagram[1] ^= Stray.WrongId;
        mCard.UdpBeforeReply = {{Datagram, Stray.Source, Stray.SourcePort, Stray.Status}};
        return Answered ? FromHex(ToHex(Query.first(2)) + "8180 0001 0001 0000 0000" + Question + Address)
                        : rig::Bytes();
      };
      gDnsResolvedAddresses.clear();
      const auto Before = rig::Now();
      EXPECT_EQ(Resolve(), Answered ? EFI_SUCCESS : EFI_TIMEOUT);
      EXPECT_LT(rig::Now() - Before, 11s);
      EXPECT_EQ(gDnsResolvedAddresses.size(), Answered ? 1u : 0u);
      EXPECT_EQ(gDnsResolvedAddress, Answered ? EFI_IPv4_ADDRESS({{192, 0, 2, 80}}) : kUntouched);
    }
  }
  mCard.UdpBeforeReply.clear();
}

TEST_F(Dns, SilenceAndImpossibleNamesAreErrors) {
  EXPECT_EQ(Resolve(), EFI_TIMEOUT);
  EXPECT_LT(rig::Now(), 11s);
  EXPECT_EQ(Resolve("a..io"), EFI_INVALID_PARAMETER);
  EXPECT_EQ(Resolve(std::string(32, 'x')), EFI_INVALID_PARAMETER);
}

// Ids and ports of queries one after another, as an onlooker sees them.
std::pair<std::vector<UINT16>, std::vector<UINT16>> DrawQueries(rig::NETWORK_CARD& Card, UINTN Count) {
  std::vector<UINT16> Ids;
  Card.UdpPeer = [&](ByteSpan Query) {
    Ids.push_back(ByteReader(Query).U16BigEndian());
    return rig::Bytes();
  };
  Card.UdpStationPorts.clear();
  for (UINTN Index = 0; Index < Count; ++Index) {
    std::unique_ptr<DNS_INSTANCE> Instance;
    gDnsProtocol.DNSInit(&gDnsProtocol, Instance, {});
    gDnsProtocol.DNSConnect(&gDnsProtocol, Card.Handle, nullptr, *Instance);
    gDnsProtocol.GetIPbyName(&gDnsProtocol, *Instance, "a.io");
  }
  return {Ids, Card.UdpStationPorts};
}

UINTN StepsOfLessThan(UINT16 Step, const std::vector<UINT16>& Values) {
  UINTN Count = 0;
  for (UINTN Index = 1; Index < Values.size(); ++Index)
    Count += static_cast<UINT16>(Values[Index] - Values[Index - 1]) < Step;
  return Count;
}

TEST(DnsQuery, TakesItsIdAndPortFromTheGeneratorOrElseFromTheCounterAndFollowsNoSequence) {
  rig::NETWORK_CARD& Card = rig::NetworkCard();
  const auto [CountedIds, CountedPorts] = DrawQueries(Card, 50);
  EXPECT_LT(StepsOfLessThan(256, CountedIds), 3u) << "ids without a generator";
  EXPECT_LT(StepsOfLessThan(256, CountedPorts), 3u) << "ports without a generator";

  static std::mt19937 Generator(7);
  static std::vector<UINT32> Drawn;
  static EFI_RNG_PROTOCOL Rng{.GetRNG = [](EFI_RNG_PROTOCOL*, const EFI_GUID* Algorithm, UINTN Length, UINT8* Value) {
    EXPECT_EQ(Algorithm, nullptr);
    EXPECT_EQ(Length, sizeof(UINT32));
    std::memcpy(Value, &Drawn.emplace_back(Generator()), sizeof(UINT32));
    return EFI_SUCCESS;
  }};
  rig::Install(&Rng);
  const auto [Ids, Ports] = DrawQueries(Card, 50);
  ASSERT_EQ(Drawn.size(), 100u) << "one number for the port and one for the id of each query";
  for (UINTN Index = 0; Index < 50; ++Index) {
    EXPECT_EQ(Ports[Index], 49152 + Drawn[2 * Index] % 16384);
    EXPECT_EQ(Ids[Index], static_cast<UINT16>(Drawn[2 * Index + 1]));
  }
}

TEST(DnsQuery, APortThatIsInUseGivesWayToAnotherDrawnOne) {
  rig::NETWORK_CARD& Card = rig::NetworkCard();
  // A counting generator, so that the ports drawn are 49152, 49153 and on.
  static UINT32 Next = 0;
  static EFI_RNG_PROTOCOL Counter{.GetRNG = [](EFI_RNG_PROTOCOL*, const EFI_GUID*, UINTN, UINT8* Value) {
    std::memcpy(Value, &Next, sizeof(Next));
    ++Next;
    return EFI_SUCCESS;
  }};
  rig::RemoveProtocol(EFI_RNG_PROTOCOL::kGuid);
  rig::Install(&Counter);
  Card.UdpStationPorts.clear();
  Card.UdpPortsInUse = {49152, 49153};
  std::unique_ptr<DNS_INSTANCE> Instance;
  gDnsProtocol.DNSInit(&gDnsProtocol, Instance, {});
  EXPECT_EQ(gDnsProtocol.DNSConnect(&gDnsProtocol, Card.Handle, nullptr, *Instance), EFI_SUCCESS);
  EXPECT_THAT(Card.UdpStationPorts, testing::ElementsAre(49152, 49153, 49154));
  EXPECT_EQ(Instance->Session.SourcePort, 49154);
  Card.UdpPortsInUse.clear();
  rig::RemoveProtocol(EFI_RNG_PROTOCOL::kGuid);
}

}  // namespace
