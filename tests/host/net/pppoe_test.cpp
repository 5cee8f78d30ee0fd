#include "update/net/pppoe/pppoe.h"

#include <gmock/gmock.h>

#include "tests/host/net/hex.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/network.h"
#include "update/net/ppp/md5.h"

using namespace std::chrono_literals;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

const std::string kClient = "525400123456";
const std::string kServer = "020000000001";
const std::string kServiceTag = "0101 0004 42494f53";
const std::string kAskForPap = "c021 01 01 0008 0304c023";
const std::string kAskForChap = "c021 01 01 0009 0305c22305";
const std::string kPeerAddress = "8021 01 01 000a 0306 0a000001";
constexpr UINTN kAddressRequestSize = 24;  // in hex digits, with the protocol field

std::string Tidy(const std::string& Hex) {
  return ToHex(FromHex(Hex));
}

// Plays an access concentrator whose every answer a test can change.
class Pppoe : public testing::Test {
 protected:
  void Send(const std::string& Header, const std::string& Payload, const std::string& Source = kServer) {
    const UINT16 Length = __builtin_bswap16(FromHex(Payload).size());
    mCard.DeliverFrame(FromHex(kClient + Source + Header + ToHex(BytesOf(Length)) + Payload));
  }
  void SendPpp(const std::string& Packet) { Send("8864 11 00 1234", Packet); }

  void OnFrame(ByteSpan Frame) {
    const std::string Kind = ToHex(Frame.subspan(12, 4));
    const std::string Payload = ToHex(Frame.subspan(20));
    mKinds.push_back(Kind);
    if (Kind == "88631109")
      Send("8863 11 07 0000", Payload.substr(16) + mOfferTags);
    else if (Kind == "88631119")
      Send("8863 11 65 1234", Payload, mConfirmer);
    else if (Kind == "88641100")
      OnPacket(mPackets.emplace_back(Payload));
  }

  void OnPacket(const std::string& Packet) {
    const std::string Kind = Packet.substr(0, 6);
    const std::string Id = Packet.substr(6, 2);
    if (Kind == mSilentFrom) {
      if (mTerminatesInstead)
        Send("8863 11 a7 1234", "");
    } else if (Kind == "c02101") {
      SendPpp(mLinkRequest);
      SendPpp("c021 02" + Packet.substr(6));
      if (mLinkRequest == kAskForChap)
        SendPpp("c223 01 07 000a 03 aabbcc 4143");
      else if (mLinkRequest != kAskForPap)
        SendPpp(kPeerAddress);
    } else if (Kind == "c02301" || Kind == "c22302") {
      const bool Right = Packet == Tidy("c023 01" + Id + "0011 05 616c696365 06 736563726574") ||
                         Packet == Tidy("c223 02 07 001a 10 e3347a25eb52159cebf215de485354f9 616c696365");
      const int Code = (Kind == "c02301" ? 2 : 3) + !Right;
      SendPpp(Kind.substr(0, 5) + std::to_string(Code) + Id + "0004");
      SendPpp(kPeerAddress);
    } else if (Kind == "802101" && !mIpcpRejection.empty() && Packet.size() > kAddressRequestSize) {
      SendPpp("8021 04" + Id + std::exchange(mIpcpRejection, ""));
    } else if (Kind == "802101" && Packet.substr(16, 8) == "00000000") {
      SendPpp("8021 03" + Id + "0010 0306 0a000002 8106 0a000035");
    } else if (Kind == "802101") {
      SendPpp("8021 02" + Packet.substr(6));
    }
  }

  EFI_STATUS Connect(const PPPOE_CONFIG& Config = {"alice", "secret"}) {
    mCard.EthernetPeer = [this](ByteSpan Frame) { OnFrame(Frame); };
    EFI_STATUS Status = gPppoeProtocol.PPPOEInit(&gPppoeProtocol, mCard.Handle, mService, Config);
    mKinds.clear();
    const auto Before = rig::Now();
    if (!EFI_ERROR(Status) && !EFI_ERROR(Status = gPppoeProtocol.Discovery(&gPppoeProtocol, *mService)))
      Status = gPppoeProtocol.Session(&gPppoeProtocol, *mService, mLocal, mResolver);
    mTaken = rig::Now() - Before;
    return Status;
  }

  void TearDown() override {
    mService.reset();
    EXPECT_EQ(mCard.ChildCount, 0u);
  }

  rig::NETWORK_CARD& mCard = rig::NetworkCard();
  std::string mOfferTags = kServiceTag + "0102 0002 4143 0104 0100" + std::string(512, 'c');
  std::string mConfirmer = kServer;
  std::string mLinkRequest = kAskForPap;
  std::string mSilentFrom;
  bool mTerminatesInstead = false;
  std::string mIpcpRejection;  // length and options, for the first IPCP request that asks for more than an address

  std::vector<std::string> mKinds;    // ethertype, version and code of each frame that the client sent
  std::vector<std::string> mPackets;  // the PPP ones
  std::unique_ptr<PPPOE_SERVICE> mService;
  EFI_IPv4_ADDRESS mLocal{};
  EFI_IPv4_ADDRESS mResolver{};
  rig::Duration mTaken{};
};

TEST_F(Pppoe, EveryKindOfLoginEndsInAPublishedSessionAndLogsNoSecret) {
  for (const std::string& Request : {kAskForPap, kAskForChap, std::string("c021 01 01 0004")}) {
    mLinkRequest = Request;
    mLocal = {};
    ASSERT_EQ(Connect(), EFI_SUCCESS) << Request;
    EXPECT_EQ(ToHex(BytesOf(mLocal)) + ToHex(BytesOf(mResolver)), "0a0000020a000035");
    const auto* Record = LocateProtocol<QiroPppoeData>();
    EXPECT_EQ(ToHex(BytesOf(*Record)), Tidy("01" + kClient + kServer + "00 6488 11 00 1234 2100"));

    EXPECT_EQ(gPppoeProtocol.Stop(&gPppoeProtocol, *mService), EFI_SUCCESS);
    EXPECT_FALSE(Record->Active);
    EXPECT_EQ(mKinds.back(), "886311a7");
  }
  ASSERT_THAT(rig::DebugLog(), HasSubstr("c0 21 01"));
  for (const char* Secret : {"alice", "secret", "61 6c 69", "73 65 63", "aa bb cc"})
    EXPECT_THAT(rig::DebugLog(), Not(HasSubstr(Secret)));
}

TEST_F(Pppoe, AWrongOrOverlongPasswordIsRefused) {
  for (const std::string& Request : {kAskForPap, kAskForChap}) {
    mLinkRequest = Request;
    EXPECT_EQ(Connect({"alice", "guess"}), EFI_INVALID_PARAMETER);
    EXPECT_LT(mTaken, 1s);
  }
  EXPECT_EQ(Connect({"alice", "123456789012345678901234567890123"}), EFI_INVALID_PARAMETER);
  EXPECT_TRUE(mKinds.empty());
}

TEST_F(Pppoe, DiscoveryEndsThoughRefusedAnswersKeepComing) {
  const std::string Good = mOfferTags;
  for (const std::string& Tags : {kServiceTag, std::string("0102 0002 4143"), Good + "0203 0000", Good + "0105 0009 00",
                                  Good + "0104 05c8" + std::string(2960, 'c')}) {
    mOfferTags = Tags;
    EXPECT_EQ(Connect(), EFI_UNSUPPORTED);
    EXPECT_THAT(mKinds, testing::Each("88631109"));
    EXPECT_LT(mTaken, 11s);
  }
  mOfferTags = Good;
  mConfirmer = "020000000666";
  EXPECT_EQ(Connect(), EFI_UNSUPPORTED);
  EXPECT_EQ(std::count(mKinds.begin(), mKinds.end(), "88631119"), 6);
}

TEST_F(Pppoe, SilenceOrTerminationEndsEveryPhase) {
  for (const char* Packet : {"c02101", "c02301", "802101"}) {
    for (const bool Terminates : {false, true}) {
      mSilentFrom = Packet;
      mTerminatesInstead = Terminates;
      EXPECT_TRUE(EFI_ERROR(Connect())) << Packet;
      EXPECT_LT(mTaken, Terminates ? 1s : 11s) << Packet;
    }
  }
}

TEST_F(Pppoe, RejectedResolverOptionsAreDroppedAndARejectedAddressEndsTheSession) {
  mIpcpRejection = "0010 8106 00000000 8306 00000000";
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  EXPECT_THAT(mPackets, Contains(testing::MatchesRegex("802101..000a030600000000")));
  EXPECT_EQ(ToHex(BytesOf(mLocal)), "0a000002");

  mIpcpRejection = "000a 0306 00000000";
  EXPECT_EQ(Connect(), EFI_UNSUPPORTED);
  EXPECT_LT(mTaken, 1s);
}

TEST_F(Pppoe, AnOpenLinkAnswersThePeer) {
  const struct {
    const char* Received;
    const char* Answer;  // null for none
  } Cases[] = {
      {"c021 01 05 0008 0304c227", "c021 03 05 0008 0304c023"},
      {"c021 01 06 000b 0d0306 010405d4", "c021 04 06 0007 0d0306"},
      {"c021 01 07 000b 0d0306 0304c227", "c021 03 07 0008 0304c023"},
      {"c021 05 08 0005 aa", "c021 06 08 0005 aa"},
      {"c021 42 09 0004", "c021 07 09 0008 42090004"},
      {"8057 01 0a 0004", "c021 08 0a 000a 8057010a0004"},
      {"8021 01 0b 000a 8106 00000000", "8021 04 0b 000a 8106 00000000"},
      {"c021 09 0c 0400 00000000", nullptr},
      {"c223 01 0d 0006 ff aa", nullptr},
      {"0021 4500", nullptr},
  };
  for (const auto& [Received, Answer] : Cases) {
    mSilentFrom.clear();
    ASSERT_EQ(Connect(), EFI_SUCCESS);
    mSilentFrom = "c02101";
    mPackets.clear();
    SendPpp(Received);
    rig::RunFor(10ms);
    if (Answer)
      EXPECT_THAT(mPackets, Contains(Tidy(Answer))) << Received;
    else
      EXPECT_TRUE(mPackets.empty()) << Received;
  }
}

TEST(Md5, MeetsTheStandardsTestSuite) {
  const std::pair<std::string, const char*> Cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [Message, Digest] : Cases)
    EXPECT_EQ(ToHex(MD5_Calculate(BytesOfElements(Message))), Digest);
}

}  // namespace
