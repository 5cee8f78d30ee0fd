/*
 * Plays the internet update as a user sees it, from the choice of connection to the download, with
 * a simulated card in place of the network. A test sets the card's lease, its UDP peer, which
 * answers name queries, and its TCP segments, which are the server's replies. It then opens the
 * utility, picks a connection with Choose and waits with ComesTo for a text on the screen. After a
 * closed message TryAgain leads back to the start, so several attempts can share one session.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "gsetup/update_utility.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/setup_variable.h"
#include "tests/host/net/hex.h"
#include "tests/host/rig/network.h"
#include "tests/host/rig/whole_setup.h"
#include "tests/host/rig/zip.h"
#include "update/internet/internet_update.h"
#include "update/net/addresses.h"
#include "update/net/dns.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// The resolver that is expected to be asked once the configured one stays silent.
constexpr EFI_IPv4_ADDRESS kPublic{{192, 0, 2, 53}};

rig::Bytes BytesOfText(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

// Writes a chunk size as HTTP wants it, in hexadecimal without a prefix.
std::string HexOf(UINTN Value) {
  std::ostringstream Text;
  Text << std::hex << Value;
  return Text.str();
}

// Builds a DNS reply from the query: its two ID bytes, flags for a reply without error, counts of
// one question and one answer, then the question again from byte 12 on. In the answer, c00c points
// back to the name at offset 12, followed by an address record with a lifetime of 60 seconds
// (0x3c) and four address bytes. The query may hold nothing after its question.
rig::Bytes Resolve(ByteSpan Query) {
  return FromHex(ToHex(Query.first(2)) + "8180 0001 0001 0000 0000" + ToHex(Query.subspan(12)) +
                 "c00c 0001 0001 0000003c 0004 c0000250");
}

class InternetUpdate : public testing::Test {
 protected:
  void OpenUtility(bool StackEnabled = true) {
    // Changes the first byte in place, so the variable must exist already. With false, the utility
    // asks for consent before it goes on.
    rig::FindVariable(kNetworkStackVariableName, kNetworkStackVariableGuid)->Data[0] = StackEnabled;
    rig::PutVariable(kEnterUpdateVariableName, kEnterUpdateVariableGuid, BytesOf(UINT8{1}), kStoredBootVariable);
    mSetup.Enter();
    mSetup.Click("via Internet");
    mSetup.Click("Next");
  }

  void Choose(const std::string& Type) {
    mSetup.Click(Type);
    mSetup.Click("Next");
  }

  // Gives the setup up to 45 seconds for the text to appear, enough for the time-outs tested here.
  // It returns false instead of failing, so the caller decides whether the test goes on.
  bool ComesTo(const std::string& Text) {
    return rig::RunUntil([&] { return mSetup.Shows(Text); }, 45s);
  }

  // Closes the message and chooses the internet again. The label is matched only up to its bracket
  // because the text inside changes with the connection.
  void TryAgain() {
    mSetup.Settle();
    mSetup.Click("OK");
    mSetup.Click("Internet (");
  }

  void PlugIn() {
    // Sets both lease and resolver afresh, so it also repairs what an earlier attempt took away.
    // The TCP replies are left alone.
    mCard.Lease = {.State = Dhcp4Bound, .ClientAddress = {{10, 0, 0, 7}}, .RouterAddress = {{10, 0, 0, 1}}};
    mCard.UdpPeer = Resolve;
  }

  void ServeIndex(const std::string& Version) {
    // The reply joins the card's queue, so a download served after this call is sent after the
    // index. Assigning TcpSegments replaces the whole queue instead.
    mCard.ServeOverHttp(BytesOfText("<version>" + Version + "\r\n<release-date>1/2/2027\r\n<path>\\pub\\new.zip\r\n"));
  }

  void ExpectNothingLeftOpen() {
    EXPECT_EQ(mCard.ChildCount, 0u);
    EXPECT_EQ(LocateProtocol<QIRO_DNS_PROTOCOL>(), nullptr);
  }

  // The card and the stick are declared before mSetup, so both exist when the setup is
  // constructed.
  rig::NETWORK_CARD& mCard = rig::NetworkCard();
  rig::Volume& mStick = rig::Volume::AddUsbStick();
  rig::WholeSetup mSetup;
};

TEST_F(InternetUpdate, TheStackIsSwitchedOnOnlyWithConsentAndSetupIsNeverWrittenBlind) {
  OpenUtility(false);
  // Taken after the utility has opened, so the comparison covers only what answering "No" does.
  const std::vector<rig::VARIABLE> Before = rig::Variables();
  mSetup.Click("No");
  EXPECT_TRUE(rig::Variables() == Before);

  // A size of zero deletes the variable. The consent must then still switch on the stack and ask
  // for the utility after the reset, but must not create a setup variable out of nothing.
  gRT->SetVariable(kSetupVariableName, &kSetupVariableGuid, 0, 0, nullptr);
  mSetup.Click("via Internet");
  mSetup.Click("Yes");
  EXPECT_EQ(rig::RequestedReset(), EfiResetCold);
  EXPECT_EQ(rig::VariableData(kNetworkStackVariableName, kNetworkStackVariableGuid)[0], 1);
  EXPECT_THAT(rig::VariableData(kEnterUpdateVariableName, kEnterUpdateVariableGuid), ElementsAre(1));
  EXPECT_EQ(rig::FindVariable(kSetupVariableName, kSetupVariableGuid), nullptr);
}

TEST_F(InternetUpdate, EveryFailureIsToldAndLeavesTheWayOpenForAnotherAttempt) {
  // One flipped bit in the last byte makes an archive of the right length that must still be
  // refused.
  rig::Bytes Damaged = rig::ZipOf("N.CAP", BytesOfText("image"));
  Damaged.back() ^= 1;
  const struct {
    const char* Name;
    std::function<void()> Arrange;
    bool Offered;
    const char* Result;
  } Cases[] = {
      {"no lease", [&] { mCard.Lease.reset(); }, false, "Please check your network connection"},
      {"silent resolver", [&] { mCard.UdpPeer = {}; }, false, "The update server's name could not be found."},
      {"no such name",
       [&] {
         // The last digit of the flags is the DNS result: 3 says that the name does not exist. No
         // answer follows the question.
         mCard.UdpPeer = [](ByteSpan Query) {
           return FromHex(ToHex(Query.first(2)) + "8183 0001 0000 0000 0000" + ToHex(Query.subspan(12)));
         };
       },
       false, "The update server's name could not be found."},
      {"resolver refuses",
       [&] {
         // Result 5 means that the resolver refuses to answer, which is told as a network problem
         // and not as a missing name.
         mCard.UdpPeer = [](ByteSpan Query) {
           return FromHex(ToHex(Query.first(2)) + "8185 0001 0000 0000 0000" + ToHex(Query.subspan(12)));
         };
       },
       false, "Please check your network connection"},
      {"answer cut short",
       [&] {
         // The result here is 0, but 83 in the first flag byte has the truncation bit set, so the
         // missing answer must not be taken for an unknown name.
         mCard.UdpPeer = [](ByteSpan Query) {
           return FromHex(ToHex(Query.first(2)) + "8380 0001 0000 0000 0000" + ToHex(Query.subspan(12)));
         };
       },
       false, "The name server's answer was cut short."},
      {"silent server", [] {}, false, "Server connection failed."},
      {"no index", [&] { mCard.TcpSegments = {BytesOfText("HTTP/1.1 404 \r\n\r\n")}; }, false,
       "The update server does not have this file."},
      {"index moved",
       [&] { mCard.TcpSegments = {BytesOfText("HTTP/1.1 301 Moved Permanently\r\nLocation: /new/\r\n\r\n")}; }, false,
       "The update server has moved this file elsewhere."},
      {"server error", [&] { mCard.TcpSegments = {BytesOfText("HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n")}; },
       false, "The update server had an error."},
      {"index refused",
       [&] { mCard.TcpSegments = {BytesOfText("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")}; }, false,
       "The update server refused the request."},
      {"bad CRC", [&] { mCard.ServeOverHttp(Damaged); }, true, "The downloaded file is damaged."},
  };
  OpenUtility();
  for (const auto& [Name, Arrange, Offered, Result] : Cases) {
    SCOPED_TRACE(Name);
    // Each round starts from a working network, and Arrange then breaks one thing. It has to come
    // after PlugIn and ServeIndex, which would otherwise undo the fault or queue the index behind
    // the damaged file.
    PlugIn();
    if (Offered)
      ServeIndex("4012");
    Arrange();
    Choose("DHCP");
    // Only a case that gets as far as an offer has an "OK" to confirm before its result can
    // appear.
    if (Offered)
      mSetup.Click("OK");
    ASSERT_TRUE(ComesTo(Result));
    ExpectNothingLeftOpen();
    TryAgain();
  }
  // After all these failures, the damaged download included, no file may be left on the stick.
  EXPECT_THAT(mStick.FilePaths(), IsEmpty());

  ServeIndex("4012");
  // This archive is intact, so the download succeeds and the refusal comes from the check of its
  // content.
  mCard.ServeOverHttp(rig::ZipOf("N.CAP", BytesOfText("not a firmware image")));
  Choose("DHCP");
  EXPECT_TRUE(mSetup.Shows("new.zip"));
  mSetup.Click("OK");
  EXPECT_TRUE(ComesTo("Selected file is not a UEFI BIOS!"));
  // The backslashes of the index entry must have become slashes in the request.
  EXPECT_THAT(mCard.TcpSent, HasSubstr("GET /pub/new.zip "));
}

TEST_F(InternetUpdate, BeingUpToDateKeepsTheConnectionToTheServerThatTheFlagChose) {
  rig::PutVariable(u"FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid, BytesOf(UINT8{0}));
  PlugIn();
  // Version 4011 counts as current, while 4012 is offered as newer.
  ServeIndex("4011");
  OpenUtility();
  mSetup.Click("DHCP");
  EXPECT_EQ(mCard.TcpSent, "") << "the first press only chooses";
  mSetup.Click("DHCP");
  ASSERT_TRUE(ComesTo("BIOS version is already up to date!"));
  EXPECT_THAT(mCard.TcpSent, HasSubstr("GET /pub/QIRO/mb/idx/Z2/ORBIS-K100M-Q.idx "));
  EXPECT_THAT(mCard.TcpSent, HasSubstr("Host: update2.qiro.example\r\n"));

  // Without a lease no new connection could be made. The offer can appear only if the earlier
  // connection was kept, which is also why DHCP is not chosen again.
  mCard.Lease.reset();
  ServeIndex("4012");
  TryAgain();
  EXPECT_TRUE(mSetup.Shows("new.zip"));
  mSetup.Click("Cancel");
  EXPECT_TRUE(mSetup.Shows("Internet (Online)"));
}

TEST_F(InternetUpdate,
       AnIndexIsReadHoweverItIsServedAndNeitherAnUnusableNewerEntryNorAPageThatIsNoIndexIsCalledUpToDate) {
  const std::string Usable = "<version>4012\r\n<release-date>1/2/2027\r\n<path>\\pub\\new.zip\r\n";
  // The version is newer, but its path is a slash and 120 characters, more than the update
  // accepts. The user must be told so, not that the BIOS is up to date.
  const std::string Unusable = "<version>4024\r\n<release-date>1/2/2027\r\n<path>/" + std::string(120, 'x') + "\r\n";
  const std::string Portal = "<html><body><form action=\"/login\">Log in</form></body></html>";
  const rig::Bytes Packed = rig::GzipOf(BytesOfText(Usable));
  // The length counts the packed bytes, not the text that comes out of them.
  const std::string Gzip =
      "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(Packed.size()) + "\r\n\r\n" +
      std::string(Packed.begin(), Packed.end());
  // The chunked case splits the tag "<version>" into 4 and 5 bytes, so the index must be joined
  // before it is read; the last chunk holds the other Usable.size() - 9 bytes.
  const struct {
    const char* Name;
    std::string Response;
    const char* Shown;
  } Cases[] = {
      {"unusable newer entry",
       "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(Unusable.size()) + "\r\n\r\n" + Unusable,
       "A newer BIOS is listed, but its entry cannot be used."},
      {"gzip", Gzip, "new.zip"},
      {"chunks",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n<ver\r\n5\r\nsion>\r\n" + HexOf(Usable.size() - 9) +
           "\r\n" + Usable.substr(9) + "\r\n0\r\n\r\n",
       "new.zip"},
      {"HTTP/1.0 without a length", "HTTP/1.0 200 OK\r\n\r\n" + Usable, "new.zip"},
      {"a captive portal's page",
       "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(Portal.size()) + "\r\n\r\n" +
           Portal,
       "The update server's list of BIOS files could not be read."},
      {"an empty file", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
       "The update server's list of BIOS files could not be read."},
  };
  PlugIn();
  OpenUtility();
  for (const auto& [Name, Response, Shown] : Cases) {
    SCOPED_TRACE(Name);
    // An HTTP/1.0 body without a length runs until the connection closes, so an empty segment
    // follows the response.
    mCard.TcpSegments = {BytesOfText(Response), {}};
    // Read before the click, because an earlier round may have left the connection open. In that
    // case the index is fetched at once and there is no connection to choose.
    const bool Connected = IsUpdateServerConnected();
    // OpenUtility already leads to this page, so the first round must not click again. The
    // pointers may be compared because both come from the same table entry.
    if (Name != Cases[0].Name)
      mSetup.Click("Internet (");
    if (!Connected)
      Choose("DHCP");
    ASSERT_TRUE(ComesTo(Shown));
    // An offer is closed with "Cancel", which starts no download; a message has only "OK".
    mSetup.Click(mSetup.Shows("Cancel") ? "Cancel" : "OK");
  }
  EXPECT_FALSE(mSetup.Shows("up to date"));
}

TEST_F(InternetUpdate, ADownloadShowsItsPercentageOrWithoutALengthTheBytesSoFar) {
  // 5 KB are 5120 bytes: half of the announced 10240, hence 50%, and a full chunk of 0x1400.
  const std::string Part(5 << 10, 'x');
  const struct {
    const char* Name;
    std::string Head;
    const char* Shown;
    const char* NotShown;
  } Cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 10240\r\n\r\n", "Progress: 50%", "5 KB"},
      {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1400\r\n",
       "Downloading file from the internet... 5 KB", "Progress:"},
      {"up to the close", "HTTP/1.0 200 OK\r\n\r\n", "Downloading file from the internet... 5 KB", "Progress:"},
  };
  PlugIn();
  OpenUtility();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ServeIndex("4012");
    // Then the server falls silent halfway.
    mCard.TcpSegments.push_back(BytesOfText(Case.Head + Part));
    Choose("DHCP");
    mSetup.Click("OK");
    EXPECT_TRUE(rig::RunUntil([&] { return mSetup.Shows(Case.Shown); }, 5s));
    EXPECT_FALSE(mSetup.Shows(Case.NotShown));
    // The server sends nothing more, so it is the key that must end the wait.
    rig::QueueKey(SCAN_ESC);
    ASSERT_TRUE(ComesTo("The download was stopped."));
    TryAgain();
  }
}

TEST_F(InternetUpdate, FixedAddressesAreClampedAndASilentResolverGivesWayToThePublicOne) {
  std::vector<EFI_IPv4_ADDRESS> Asked;
  // Notes which server is being asked and gives no answer, which forces the change of resolver.
  mCard.UdpPeer = [&](ByteSpan) {
    Asked.push_back(gDnsServerAddress);
    return rig::Bytes();
  };
  OpenUtility();
  Choose("Fixed IP");
  // Tabs lead through 16 fields, four each for address, mask, gateway and name server. The first
  // part of the address and of the gateway is capped at 223 (from 240 and 224), and 300 in a later
  // part becomes 255.
  rig::Type(u"240\t300\t0\t9\t255\t999\t0\t0\t224\t0\t0\t1\t10\t0\t0\t2");
  mSetup.Click("OK");
  ASSERT_TRUE(ComesTo("Connection Failed."));
  EXPECT_EQ(gDnsStationAddress, EFI_IPv4_ADDRESS({{223, 255, 0, 9}}));
  EXPECT_EQ(mCard.Gateways[0], EFI_IPv4_ADDRESS({{223, 0, 0, 1}}));
  // The entered server gets one query, and the public one two, before the attempt fails.
  EXPECT_THAT(Asked, ElementsAre(EFI_IPv4_ADDRESS{{10, 0, 0, 2}}, kPublic, kPublic));
}

TEST_F(InternetUpdate, TheConnectingBoxCountsEverySecondWhileASlowStackWaits) {
  PlugIn();
  mCard.UdpPeer = {};
  // Each poll takes 300 ms, which does not divide a second evenly, yet no second may be skipped on
  // the screen.
  mCard.UdpPollTime = 300ms;
  OpenUtility();
  Choose("DHCP");
  // Every count must appear in turn, each within two seconds; a skipped number would make its
  // round run out of time.
  for (int Second = 1; Second <= 12; ++Second) {
    const std::string Count = "Connecting to the update server... " + std::to_string(Second) + " s";
    ASSERT_TRUE(rig::RunUntil([&] { return mSetup.Shows(Count); }, 2s)) << Count;
  }
  EXPECT_TRUE(ComesTo("Connection Failed."));
}

TEST_F(InternetUpdate, EscEndsTheConnectingAtOnceAndAnotherAttemptWorks) {
  PlugIn();
  mCard.UdpPeer = {};
  OpenUtility();
  Choose("DHCP");
  // Waiting for the second count makes sure that the attempt is under way when the key arrives.
  ASSERT_TRUE(rig::RunUntil([&] { return mSetup.Shows("Connecting to the update server... 2 s"); }, 5s));
  rig::QueueKey(SCAN_ESC);
  // One second is far less than the resolver's time-outs take, so the message can come only from
  // the key.
  EXPECT_TRUE(rig::RunUntil([&] { return mSetup.Shows("The connection to the update server was stopped."); }, 1s));
  ExpectNothingLeftOpen();

  // The silent resolver is replaced before the second attempt, which starts with choosing the
  // connection because none was kept.
  PlugIn();
  ServeIndex("4012");
  TryAgain();
  Choose("DHCP");
  EXPECT_TRUE(ComesTo("new.zip"));
}

TEST_F(InternetUpdate, AnEnterTypedWhileTheServerIsReachedTakesNoOffer) {
  PlugIn();
  // The first query goes unanswered, and the public resolver answers the second.
  int Queries = 0;
  mCard.UdpPeer = [&](ByteSpan Query) { return ++Queries == 1 ? rig::Bytes() : Resolve(Query); };
  ServeIndex("4012");
  OpenUtility();
  Choose("DHCP");
  ASSERT_TRUE(rig::RunUntil([&] { return mSetup.Shows("Connecting to the update server... 2 s"); }, 5s));
  // The key is pressed while the offer is not yet on the screen. If it stayed queued, it would
  // confirm the offer as soon as that appears.
  rig::QueueKey(SCAN_NULL, u'\r');
  ASSERT_TRUE(ComesTo("new.zip"));
  // Gives a leftover key a second in which to act before the offer is checked again.
  rig::RunFor(1s);
  EXPECT_TRUE(mSetup.Shows("new.zip"));
  EXPECT_THAT(mCard.TcpSent, Not(HasSubstr("GET /pub/new.zip ")));
}

TEST_F(InternetUpdate, ALongLoginIsRefusedAndAFailedOneIsForgotten) {
  UINTN Frames = 0;
  // Counts the frames sent and answers none, so a login that does go out is bound to fail.
  mCard.EthernetPeer = [&](ByteSpan) { ++Frames; };
  OpenUtility();
  Choose("PPPoE");
  // With 33 characters the password is one over the limit, and it must be refused before a single
  // frame is sent.
  rig::Type(u"someone\t" + std::u16string(33, u'x'));
  mSetup.Click("OK");
  EXPECT_TRUE(mSetup.Shows("at most 32 characters"));
  EXPECT_EQ(Frames, 0u);

  mSetup.Click("Ok");
  mSetup.Click("*****");
  // Deletes one character, which leaves the permitted 32.
  rig::Type(u"\b");
  mSetup.Click("OK");
  ASSERT_TRUE(ComesTo("Connection Failed."));
  EXPECT_GT(Frames, 0u);
  ExpectNothingLeftOpen();
  TryAgain();
  Choose("PPPoE");
  // The form must open empty, with neither the name nor the masked password of the failed login.
  EXPECT_FALSE(mSetup.Shows("someone") || mSetup.Shows("*"));
}

}  // namespace
