#include <gmock/gmock.h>

#include "tests/host/net/hex.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/network.h"
#include "tests/host/rig/status_codes.h"
#include "tests/host/rig/zip.h"
#include "update/net/addresses.h"
#include "update/net/http/download.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The member "../x/N.CAP", which holds "image " eight times, as Python's zipfile packs it.
const rig::Bytes kArchive = FromHex(
    "504b03041400000008000000215c01298d430b000000300000000a000000"
    "2e2e2f782f4e2e434150cbcc4d4c4f55c8249a0400");
const std::string kImage = "image image image image image image image image ";

class Http : public testing::Test {
 protected:
  void Serve(const std::vector<std::string>& Segments, bool ThenClose = true) {
    gHttpProtocol.HTTPInit(&gHttpProtocol, mSession, {}, {});
    ASSERT_EQ(gHttpProtocol.HTTPConnect(&gHttpProtocol, mCard.Handle, nullptr, *mSession), EFI_SUCCESS);
    mCard.TcpSegments.clear();
    for (const std::string& Segment : Segments)
      mCard.TcpSegments.emplace_back(Segment.begin(), Segment.end());
    mCard.TcpPeerCloses = ThenClose;
  }

  void ServeBody(const rig::Bytes& Body) {
    Serve({});
    mCard.ServeOverHttp(Body);
  }

  EFI_STATUS Download(bool Unzip, const CHAR8* Path = "/a.zip") {
    return gDownloadProtocol.Download_File(*mSession, "host", Path, Unzip, true, mRom);
  }

  rig::NETWORK_CARD& mCard = rig::NetworkCard();
  rig::Volume& mStick = rig::Volume::AddUsbStick();
  std::unique_ptr<HTTP_INSTANCE> mSession;
  PoolBuffer mRom;
};

TEST_F(Http, JoinsAResponseHoweverItIsCutAndReportsProgress) {
  static std::vector<std::pair<UINTN, UINTN>> Progress;
  Serve({"HTTP/1.1 2", "00 OK\r\nX-Content-Length: 1\r\ncontent-LENGTH:6\r\n\r", "\nab", "cd", "ef"});
  mSession->KeepWaiting = [] {
    auto& [Total, Received] = Progress.emplace_back();
    gDownloadProtocol.Download_GetProgress(&gDownloadProtocol, Total, Received);
    return true;
  };
  ASSERT_EQ(Download(false), EFI_SUCCESS);
  mSession->KeepWaiting();

  EXPECT_EQ(mCard.TcpSent,
            "GET /a.zip HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: host\r\n"
            "Connection: Keep-Alive\r\n\r\n");
  EXPECT_EQ(mStick.File(u"\\Download.zip"), FromHex("616263646566"));
  EXPECT_THAT(std::vector(Progress.end() - 3, Progress.end()),
              ElementsAre(std::pair(6, 2), std::pair(6, 4), std::pair(0, 0)));
  EXPECT_EQ(gHttpProtocol.HTTPDisconnect(&gHttpProtocol, *mSession), EFI_SUCCESS);
  EXPECT_EQ(mCard.ChildCount, 0u);
}

TEST_F(Http, AnythingButAWholeBodyFailsInBoundedTime) {
  const std::string Responses[] = {
      "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno",
      "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf",
      "HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551618\r\n\r\nab",
      "HTTP/1.1 200 OK\r\n" + std::string(20'000, 'x'),
      "HTTP/1.1 200",
  };
  for (const std::string& Response : Responses) {
    for (const bool Closes : {true, false}) {
      const auto Before = rig::Now();
      Serve({Response}, Closes);
      EXPECT_TRUE(EFI_ERROR(Download(false))) << Response.substr(0, 60);
      EXPECT_LT(rig::Now() - Before, 30s);
    }
  }
  EXPECT_THAT(mStick.FilePaths(), IsEmpty());
}

std::string TextOf(const rig::Bytes& Bytes) {
  return {Bytes.begin(), Bytes.end()};
}

TEST_F(Http, ReadsEachWayThatAServerMaySendABodyAndNamesEachFault) {
  // "abcdef" as Python's gzip and zlib modules pack it, and as zlib packs it without its wrapper.
  const std::string Gzip = TextOf(FromHex("1f8b08000000000002034b4c4a4e494d0300ef398e4b06000000"));
  const std::string Zlib = TextOf(FromHex("789c4b4c4a4e494d0300081e0256"));
  const std::string RawDeflate = TextOf(FromHex("4b4c4a4e494d0300"));
  const std::string Ok = "HTTP/1.1 200 OK\r\n";
  const std::string Chunked = Ok + "Transfer-Encoding: chunked\r\n";
  const struct {
    const char* Name;
    std::vector<std::string> Segments;
    HTTP_FAULT Fault;
    bool StaysOpen;
    EFI_STATUS ClosedWith = EFI_CONNECTION_FIN;
  } Cases[] = {
      {"length", {Ok + "Content-Length: 6\r\n\r\nabcdef"}, HTTP_FAULT::None, true},
      {"chunks",
       {Chunked + "\r\n3;x=y\r\nabc\r\n", "3\r", "\nd", "ef\r\n0\r\nTrailer: 1\r\n\r\n"},
       HTTP_FAULT::None,
       true},
      {"until the close", {"HTTP/1.0 200 OK\r\n\r\nabc", "def", ""}, HTTP_FAULT::None, false},
      {"reset before the close",
       {"HTTP/1.0 200 OK\r\n\r\nabc", "def", ""},
       HTTP_FAULT::NoConnection,
       false,
       EFI_CONNECTION_RESET},
      {"after interim replies",
       {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n", "\r\n" + Ok + "Content-Length: 6\r\n\r\nabcdef"},
       HTTP_FAULT::None,
       true},
      {"bytes behind the length", {Ok + "Content-Length: 6\r\n\r\nabcdefHTTP/1.1 2"}, HTTP_FAULT::None, false},
      {"bytes behind the chunks", {Chunked + "\r\n6\r\nabcdef\r\n0\r\n\r\n\r\nX"}, HTTP_FAULT::None, false},
      {"the same length twice", {Ok + "Content-Length: 6\r\nContent-Length: 6\r\n\r\nabcdef"}, HTTP_FAULT::None, true},
      {"close announced", {Ok + "Connection: close\r\nContent-Length: 6\r\n\r\nabcdef"}, HTTP_FAULT::None, false},
      {"kept by HTTP/1.0",
       {"HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 6\r\n\r\nabcdef"},
       HTTP_FAULT::None,
       true},
      {"gzip", {Ok + "Content-Encoding: gzip\r\nContent-Length: 26\r\n\r\n" + Gzip}, HTTP_FAULT::None, true},
      {"gzip in chunks",
       {Chunked + "Content-Encoding: gzip\r\n\r\n1a\r\n" + Gzip + "\r\n0\r\n\r\n"},
       HTTP_FAULT::None,
       true},
      {"deflate", {Ok + "Content-Encoding: deflate\r\nContent-Length: 14\r\n\r\n" + Zlib}, HTTP_FAULT::None, true},
      {"raw deflate",
       {Ok + "Content-Encoding: deflate\r\nContent-Length: 8\r\n\r\n" + RawDeflate},
       HTTP_FAULT::None,
       true},
      {"upper-case chunk size",
       {Chunked + "Content-Encoding: gzip\r\n\r\n1A\r\n" + Gzip + "\r\n0\r\n\r\n"},
       HTTP_FAULT::None,
       true},
      {"moved", {"HTTP/1.1 301 Moved Permanently\r\nLocation: /b\r\nContent-Length: 0\r\n\r\n"}, HTTP_FAULT::Moved},
      {"found elsewhere", {"HTTP/1.1 302 Found\r\nLocation: /b\r\n\r\n"}, HTTP_FAULT::Moved},
      {"not found", {"HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno"}, HTTP_FAULT::NotOnServer},
      {"forbidden", {"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"}, HTTP_FAULT::Refused},
      {"server error", {"HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n"}, HTTP_FAULT::ServerFailed},
      {"unavailable", {"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n"}, HTTP_FAULT::ServerFailed},
      {"part of the file", {"HTTP/1.1 206 Partial Content\r\nContent-Length: 6\r\n\r\nabcdef"}, HTTP_FAULT::Unreadable},
      {"too long", {Ok + "Content-Length: 67108865\r\n\r\nab"}, HTTP_FAULT::TooLarge},
      {"unpacks too long",
       {Ok + "Content-Encoding: gzip\r\n\r\n" + TextOf(rig::GzipOf(rig::Bytes(65 << 20, 0))), ""},
       HTTP_FAULT::TooLarge},
      {"huge chunk size", {Chunked + "\r\n10000000000000000000006\r\nabcdef"}, HTTP_FAULT::TooLarge},
      {"chunks over the limit",
       {Chunked + "\r\n2000000\r\n", std::string(32 << 20, 'x'), "\r\n2000001\r\n", ""},
       HTTP_FAULT::TooLarge},
      {"bad chunk size", {Chunked + "\r\nzz\r\nabc\r\n0\r\n\r\n"}, HTTP_FAULT::Unreadable},
      {"chunks under another coding",
       {Ok + "Transfer-Encoding: gzip, chunked\r\n\r\n1a\r\n" + Gzip + "\r\n0\r\n\r\n"},
       HTTP_FAULT::Unreadable},
      {"two lengths", {Ok + "Content-Length: 6\r\nContent-Length: 3\r\n\r\nabcdef"}, HTTP_FAULT::Unreadable},
      {"endless interim replies",
       {[] {
         std::string Replies;
         for (int Count = 0; Count < 20; ++Count)
           Replies += "HTTP/1.1 100 Continue\r\n\r\n";
         return Replies;
       }()},
       HTTP_FAULT::Unreadable},
      {"unknown coding", {Ok + "Content-Encoding: br\r\nContent-Length: 6\r\n\r\nabcdef"}, HTTP_FAULT::Unreadable},
      {"damaged gzip", {Ok + "Content-Encoding: gzip\r\nContent-Length: 6\r\n\r\nabcdef"}, HTTP_FAULT::Unreadable},
      {"garbled length", {Ok + "Content-Length: 6x\r\n\r\nabcdef"}, HTTP_FAULT::Unreadable},
      {"head too long", {Ok + std::string(20'000, 'x')}, HTTP_FAULT::Unreadable},
      {"chunks cut short", {Chunked + "\r\n6\r\nabc", ""}, HTTP_FAULT::NoConnection},
      {"length cut short", {Ok + "Content-Length: 9\r\n\r\nabcdef", ""}, HTTP_FAULT::NoConnection},
  };
  for (const auto& [Name, Segments, Fault, StaysOpen, ClosedWith] : Cases) {
    SCOPED_TRACE(Name);
    Serve(Segments, /*ThenClose=*/false);
    mCard.TcpClosedWith = ClosedWith;
    const EFI_STATUS Status = Download(false);
    EXPECT_EQ(mSession->Fault, Fault);
    if (Fault == HTTP_FAULT::None) {
      EXPECT_EQ(Status, EFI_SUCCESS);
      EXPECT_EQ(mStick.File(u"\\Download.zip"), FromHex("616263646566"));
    } else {
      EXPECT_TRUE(EFI_ERROR(Status));
    }
    EXPECT_EQ(mSession->Tcp4pack.IsOpen(), StaysOpen);
    mStick.AddFile(u"\\Download.zip", {});
  }
}

UINTN CountOf(std::string_view Text, std::string_view Part) {
  UINTN Count = 0;
  for (UINTN At = Text.find(Part); At != Text.npos; At = Text.find(Part, At + 1))
    ++Count;
  return Count;
}

TEST_F(Http, AConnectionThatTheServerClosedIsOpenedAgainOnceAndClosedAtTheEnd) {
  const std::string Reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nab";
  // Each way a stack may tell of a close or reset, to the request or to the wait for its reply.
  const std::pair<EFI_STATUS, const char*> Closes[] = {
      {EFI_CONNECTION_FIN, "fin"}, {EFI_CONNECTION_RESET, "reset"}, {EFI_ACCESS_DENIED, "taken down"}};
  for (const auto& [Closed, Name] : Closes) {
    for (const bool ToRequest : {false, true}) {
      SCOPED_TRACE(testing::Message() << Name << (ToRequest ? ", to the request" : ", to the wait"));
      Serve(ToRequest ? std::vector{Reply} : std::vector<std::string>{"", Reply}, false);
      mCard.TcpClosedWith = Closed;
      mCard.TcpTransmitFailures = {};
      if (ToRequest)
        mCard.TcpTransmitFailures = {Closed};
      const UINTN Connects = mCard.TcpConnects;
      mCard.TcpCloses.clear();
      mCard.TcpSent.clear();
      ASSERT_EQ(Download(false), EFI_SUCCESS);
      EXPECT_EQ(mCard.TcpConnects - Connects, 1u);
      EXPECT_EQ(CountOf(mCard.TcpSent, "GET "), ToRequest ? 1u : 2u);
      EXPECT_THAT(mCard.TcpCloses, ElementsAre(false));

      mCard.TcpSegments = {{}, {}};
      if (ToRequest)
        mCard.TcpTransmitFailures = {Closed, Closed};
      EXPECT_TRUE(EFI_ERROR(Download(false)));
      EXPECT_EQ(mSession->Fault, HTTP_FAULT::NoConnection);
      EXPECT_EQ(mCard.TcpConnects - Connects, 2u) << "one more attempt, not more";
      EXPECT_EQ(mCard.ChildCount, 0u);
    }
  }
  mCard.TcpClosedWith = EFI_CONNECTION_FIN;
  mCard.TcpTransmitFailures = {};

  // A request that cannot be sent in time is not sent again.
  mCard.TcpSegments = {};
  mCard.TcpTransmitFailures = {EFI_TIMEOUT};
  const UINTN Connects = mCard.TcpConnects;
  EXPECT_TRUE(EFI_ERROR(Download(false)));
  EXPECT_EQ(mCard.TcpConnects - Connects, 1u);
  EXPECT_EQ(mSession->Fault, HTTP_FAULT::NoConnection);

  // A silent server is reset; the next request opens a connection of its own.
  mCard.TcpCloses.clear();
  mCard.TcpSent.clear();
  const auto Before = rig::Now();
  EXPECT_TRUE(EFI_ERROR(Download(false)));
  EXPECT_LT(rig::Now() - Before, 30s);
  EXPECT_EQ(mSession->Fault, HTTP_FAULT::NoConnection);
  EXPECT_THAT(mCard.TcpCloses, ElementsAre(true));
  EXPECT_EQ(mCard.TcpSent.find("GET", 1), std::string::npos) << "no second try after a time-out";
  mSession.reset();
  EXPECT_EQ(mCard.ChildCount, 0u);
}

TEST_F(Http, KeepWaitingCanStopADownloadThatHasStalled) {
  Serve({"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc"}, false);
  static auto Stalled = rig::Now();
  Stalled = rig::Now() + 3s;
  mSession->KeepWaiting = [] { return rig::Now() < Stalled; };
  const auto Before = rig::Now();
  EXPECT_TRUE(EFI_ERROR(Download(false)));
  EXPECT_LT(rig::Now() - Before, 5s);
  EXPECT_EQ(mSession->Fault, HTTP_FAULT::Stopped);
  EXPECT_THAT(mCard.TcpCloses, ElementsAre(true));
  EXPECT_THAT(mStick.FilePaths(), IsEmpty());
}

TEST_F(Http, AStalledReceiveIsEndedBeforeItsConnectionGoesAlsoWhenTheStackRefusesToClose) {
  for (const bool ByUser : {true, false}) {
    SCOPED_TRACE(ByUser ? "stopped" : "silent");
    Serve({"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc"}, false);
    static auto Stalled = rig::Now();
    Stalled = rig::Now() + 3s;
    mSession->KeepWaiting = ByUser ? [] { return rig::Now() < Stalled; } : nullptr;
    mCard.TcpCloseRefused = true;
    EXPECT_TRUE(EFI_ERROR(Download(false)));
    EXPECT_EQ(mCard.TcpTokensLeftQueued, 0u);
    EXPECT_EQ(mCard.ChildCount, 0u);

    mCard.TcpCloseRefused = false;
    mSession->KeepWaiting = nullptr;
    mCard.ServeOverHttp(FromHex("616263646566"));
    EXPECT_EQ(Download(false), EFI_SUCCESS);
  }
}

// A stack that has taken the connection down refuses the receive and holds no token, so there is nothing to wait for
// when the connection goes and the request is sent on a new one.
TEST_F(Http, AReceiveThatTheStackRefusedIsNotWaitedForWhenTheConnectionGoes) {
  Serve({"", "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nabcdef"}, false);
  mCard.TcpClosedWith = EFI_ACCESS_DENIED;
  rig::DebugLog().clear();
  const auto Before = rig::Now();
  EXPECT_EQ(Download(false), EFI_SUCCESS);
  EXPECT_LT(rig::Now() - Before, 100ms);
  EXPECT_EQ(rig::DebugLog().find("not ended by the stack"), std::string::npos) << rig::DebugLog();
  mCard.TcpClosedWith = EFI_CONNECTION_FIN;
}

TEST_F(Http, EachAddressOfTheNameIsTriedInTurn) {
  constexpr EFI_IPv4_ADDRESS kFirst{{198, 51, 100, 1}}, kSecond{{198, 51, 100, 2}};
  const struct {
    const char* Name;
    std::vector<EFI_IPv4_ADDRESS> Refusing, Silent;
    EFI_STATUS Status;
  } Cases[] = {
      {"the first refuses", {kFirst}, {}, EFI_SUCCESS},
      {"the first is silent", {}, {kFirst}, EFI_SUCCESS},
      {"both refuse", {kFirst, kSecond}, {}, EFI_CONNECTION_REFUSED},
  };
  gDnsResolvedAddresses = {kFirst, kSecond};
  for (const auto& [Name, Refusing, Silent, Status] : Cases) {
    SCOPED_TRACE(Name);
    mCard.TcpRefusingServers = Refusing;
    mCard.TcpSilentServers = Silent;
    mCard.TcpConnectedTo.clear();
    gHttpProtocol.HTTPInit(&gHttpProtocol, mSession, {}, {});
    const auto Before = rig::Now();
    EXPECT_EQ(gHttpProtocol.HTTPConnect(&gHttpProtocol, mCard.Handle, nullptr, *mSession), Status);
    EXPECT_LT(rig::Now() - Before, 30s);
    EXPECT_THAT(mCard.TcpConnectedTo, ElementsAre(kFirst, kSecond));
    EXPECT_EQ(mCard.TcpTokensLeftQueued, 0u);
    if (EFI_ERROR(Status))
      continue;
    // The server that answered is the one asked again after a close.
    mCard.TcpSegments = {{}};
    mCard.ServeOverHttp(FromHex("616263646566"));
    EXPECT_EQ(Download(false), EFI_SUCCESS);
    EXPECT_THAT(mCard.TcpConnectedTo, ElementsAre(kFirst, kSecond, kSecond));
  }
  mCard.TcpRefusingServers = mCard.TcpSilentServers = {};
  gDnsResolvedAddresses.clear();
}

TEST_F(Http, APathCannotAddToTheRequest) {
  Serve({});
  EXPECT_TRUE(EFI_ERROR(Download(false, "/a HTTP/1.1\r\nX: y")));
  EXPECT_EQ(mCard.TcpSent, "");
}

TEST_F(Http, TheImageReplacesAFileOfItsBaseNameOnUsbDrivesOnly) {
  const rig::Volume& Disk = rig::Volume::AddSataDisk();
  mStick.AddFile(u"\\N.CAP", rig::Bytes(500, 1));
  ServeBody(kArchive);
  ASSERT_EQ(Download(true), EFI_SUCCESS);
  EXPECT_EQ(std::string(mRom.begin(), mRom.end()), kImage);
  EXPECT_THAT(mStick.FilePaths(), ElementsAre(u"\\N.CAP"));
  EXPECT_EQ(mStick.File(u"N.CAP"), rig::Bytes(kImage.begin(), kImage.end()));
  EXPECT_THAT(Disk.FilePaths(), IsEmpty());
}

TEST_F(Http, ADamagedArchiveGivesNothingAndCopiesNothing) {
  const struct {
    const char* Field;
    UINTN Offset;
    UINT8 Value;
  } Damages[] = {
      {"CRC", 14, 0},          {"packed size, short", 18, 4}, {"packed size, long", 19, 1},
      {"size, short", 22, 47}, {"size, long", 22, 49},        {"size, huge", 25, 0xFF},
      {"name length", 26, 0},  {"extra length", 29, 0xFF},    {"name", 39, '/'},
  };
  for (const auto& [Field, Offset, Value] : Damages) {
    rig::Bytes Archive = kArchive;
    Archive[Offset] = Value;
    ServeBody(Archive);
    EXPECT_TRUE(EFI_ERROR(Download(true))) << Field;
    EXPECT_FALSE(mRom) << Field;
  }
  EXPECT_THAT(mStick.FilePaths(), IsEmpty());
}

std::string Entry(const std::string& Version, const std::string& Path) {
  return "<version> " + Version + "\r\n<release-date>\t19/04/2018\r\n<path> " + Path + "\r\n";
}

TEST(UpdateIndex, TheFirstUsableEntryWithTheHighestVersionWins) {
  const std::string Old = Entry("4020", "\\pub\\a.zip");
  const struct {
    std::string Text;
    UINT64 Version;
    const char* Path;
  } Cases[] = {
      {Old + Entry("4024", "\\pub\\bios\\b.zip") + Entry("4024", "/c.zip") + Entry("4022", "/d.zip"), 4024,
       "\\pub\\bios|b.zip"},
      {"<version>4030\n<release-date>1/2/2026\n<path>/pub/e.zip", 4030, "/pub|e.zip"},
      {Entry("4099", "none") + Old, 4020, "\\pub|a.zip"},
      {Old + Entry("4099", "/folder/"), 4020, "\\pub|a.zip"},
      {Old + Entry("4099", "/a\rX:y.zip"), 4020, "\\pub|a.zip"},
      {Old + Entry("4099", "/" + std::string(99, 'x')), 4020, "\\pub|a.zip"},
      {Old + "<version>4099\r\n" + Entry("4021", "/f.zip"), 4020, "\\pub|a.zip"},
      {"<html>", 315, "|"},
      // On another host, which the connection to the update server cannot reach.
      {Old + Entry("4099", "http://update2.qiro.example/pub/x.zip"), 4020, "\\pub|a.zip"},
      {Old + Entry("4099", "//update2.qiro.example/pub/x.zip"), 4020, "\\pub|a.zip"},
      {Old + Entry("4099", "\\\\update2\\pub\\x.zip"), 4020, "\\pub|a.zip"},
      {Old + Entry("4099", "http://update2.qiro.example/pub\\x.zip"), 4020, "\\pub|a.zip"},
  };
  for (const auto& [Text, Version, Path] : Cases) {
    const IDX_DATA Newest = AnalyzeIdx(Text).Records[0];
    EXPECT_EQ(Newest.Version, Version) << Text;
    EXPECT_EQ(rig::ToUtf8(Newest.ROMPath + u"|" + Newest.Name), Path) << Text;
  }
  const IDX_DATA Dated = AnalyzeIdx(Old).Records[0];
  EXPECT_EQ(std::tuple(Dated.Day, Dated.Month, Dated.Year), std::tuple(19, 4, 18));
}

}  // namespace
