// What servers, resolvers and access concentrators send.

#include <cstdio>

#include "platform/byte_writer.h"
#include "tests/host/fuzz/targets.h"
#include "tests/host/net/hex.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/network.h"
#include "tests/host/rig/zip.h"
#include "update/net/dns_message.h"
#include "update/net/http/download.h"
#include "update/net/pppoe/pppoe.h"

using namespace std::chrono_literals;

namespace {

// Copies the characters without a terminator, so sizes taken from the result count the sent bytes
// alone.
rig::Bytes Ascii(std::string_view Text) {
  return {Text.begin(), Text.end()};
}

// Each piece is a segment. They answer a request for the index, and then one for the archive.
void RunHttp(ByteSpan Input) {
  rig::NETWORK_CARD& Card = rig::NetworkCard();
  rig::LimitPoolAllocations(1 << 20);
  // Both passes share the rig's one card. What was sent and queued is cleared first, or leftovers
  // of the index request would answer the archive request. The session and Rom are new in each
  // pass.
  for (const bool AsIndex : {true, false}) {
    Card.TcpSent.clear();
    Card.TcpSegments.clear();
    Card.TcpPeerCloses = true;
    // An empty piece still adds an empty segment.
    for (const ByteSpan Piece : SplitPieces(Input))
      Card.TcpSegments.emplace_back(Piece.begin(), Piece.end());
    std::unique_ptr<HTTP_INSTANCE> Session;
    gHttpProtocol.HTTPInit(&gHttpProtocol, Session, {}, {});
    gHttpProtocol.HTTPConnect(&gHttpProtocol, Card.Handle, nullptr, *Session);
    PoolBuffer Rom;
    // The results are dropped, since a refused reply is as good an outcome as an accepted one.
    AsIndex ? gHttpProtocol.GET_Idx(&gHttpProtocol, *Session, "host", "/a.idx")
            : gDownloadProtocol.Download_File(*Session, "host", "/a.zip", true, false, Rom);
  }
}

// Each way that a server may end or pack a body, for the index and then for the archive.
std::vector<rig::Bytes> HttpSeeds() {
  const std::string Ok = "HTTP/1.1 200 OK\r\n";
  const auto Length = [](const rig::Bytes& Body) { return "Content-Length: " + std::to_string(Body.size()) + "\r\n"; };
  // snprintf returns the text's length, which becomes the string's size, so text and terminator
  // must fit in the 20 characters. A half of 47 bytes gives "2f;x=y" and a line end.
  const auto Hex = [](UINTN Value, const char* Format) {
    char Text[20];
    return std::string(Text, std::snprintf(Text, sizeof(Text), Format, Value));
  };
  // Sends the body as two chunks, with size lines and data in separate segments, so a decoder has
  // to carry its state across them. An odd byte goes to the second chunk: 95 bytes split into 47
  // and 48.
  const auto Chunked = [&](const rig::Bytes& Body) {
    const UINTN Half = Body.size() / 2;
    return JoinPieces({Ascii(Ok + "Transfer-Encoding: chunked\r\n\r\n" + Hex(Half, "%zx;x=y\r\n")),
                       rig::Bytes(Body.begin(), Body.begin() + Half), Ascii(Hex(Body.size() - Half, "\r\n%zX\r\n")),
                       rig::Bytes(Body.begin() + Half, Body.end()), Ascii("\r\n0\r\nTrailer: 1\r\n\r\n")});
  };
  std::vector<rig::Bytes> Seeds;
  for (const rig::Bytes& Body :
       {Ascii(
            "<version> 4020\r\n<release-date> 1/2/2026\r\n<path> \\pub\\a.zip\r\n<version>4021<release-date><path>/b"),
        FromHex("504b0304 1400 0000 0800 0000 215c 43beb7e8 03000000 01000000 0300 0000 642f61 4b0400")}) {
    // Content-Length counts the bytes as sent, so the packed seeds take it from the packed form
    // and not from Body.
    const rig::Bytes Gzip = rig::GzipOf(Body);
    const rig::Bytes Zlib = rig::ZlibOf(Body);
    Seeds.push_back(JoinPieces({Ascii(Ok + Length(Body) + "\r\n"), Body}));
    Seeds.push_back(Chunked(Body));
    Seeds.push_back(JoinPieces({Ascii(Ok + "Content-Encoding: gzip\r\n" + Length(Gzip) + "\r\n"), Gzip}));
    Seeds.push_back(JoinPieces({Ascii(Ok + "Content-Encoding: deflate\r\n" + Length(Zlib) + "\r\n"), Zlib}));
    // With no length given, the end of the body is the peer's close, which RunHttp turns on. The
    // empty piece adds a last segment without data.
    Seeds.push_back(JoinPieces({Ascii("HTTP/1.0 200 OK\r\n\r\n"), Body, {}}));
    Seeds.push_back(JoinPieces({Ascii("HTTP/1.1 100 Continue\r\n\r\n" + Ok + Length(Body) + "\r\n"), Body}));
  }
  return Seeds;
}

// The whole input is one reply, not split into pieces. The query is the same each time, so the
// input alone decides the outcome.
void RunDns(ByteSpan Input) {
  DNS_CheckReply(DNS_BuildQuery(1, "a.io"), Input);
}

std::vector<rig::Bytes> DnsSeeds() {
  return {
      FromHex("0001 8180 0001 0002 0000 0000 0161 02696f 00 0001 0001"
              "c00c 0005 0001 0000003c 0004 0162c00e c00c 0001 0001 0000003c 0004 c0000250")};
}

// Each piece is a frame from its ethertype on, and one arrives every few milliseconds. After the last the link fails,
// which spares the search the client's time-outs.
void RunPppoe(ByteSpan Input) {
  static const rig::Bytes Addresses = FromHex("525400123456 020000000001");
  rig::NETWORK_CARD& Card = rig::NetworkCard();
  std::unique_ptr<PPPOE_SERVICE> Service;
  gPppoeProtocol.PPPOEInit(&gPppoeProtocol, Card.Handle, Service, {"alice", "secret"});
  rig::Duration Delay{};
  // Times count from the start: the first piece comes at 3 ms, the second at 6 ms. They are
  // scheduled before Discovery, which needs them while it runs. Piece is captured by value because
  // the loop variable changes.
  for (const ByteSpan Piece : SplitPieces(Input))
    rig::After(Delay += 3ms, [&, Piece] { Card.DeliverFrame(ByteWriter().Bytes(Addresses).Bytes(Piece).Span()); });
  rig::After(Delay += 3ms, [&] { Service->Error = PppoeError::Discovery; });

  EFI_IPv4_ADDRESS Local, Resolver;
  if (!EFI_ERROR(gPppoeProtocol.Discovery(&gPppoeProtocol, *Service)))
    gPppoeProtocol.Session(&gPppoeProtocol, *Service, Local, Resolver);
  // The client may give up before the last event. Events still pending refer to Service and to
  // bytes of Input, which do not outlive this call, so their whole time is run out here.
  rig::RunFor(Delay);
}

std::vector<rig::Bytes> PppoeSeeds() {
  // Puts a fixed head and the computed payload size before the packet: "c021 02 02 0004" is 6
  // bytes, so the size field is 00 06.
  const auto Ppp = [](const std::string& Packet) {
    const rig::Bytes Payload = FromHex(Packet);
    return ByteWriter().Bytes(FromHex("8864 1100 1234")).U16BigEndian(Payload.size()).Bytes(Payload).Take();
  };
  return {JoinPieces({
      FromHex("8863 1107 0000 001b 0101000442494f53 0103000401000000 0102000141 01040002cccc"),
      FromHex("8863 1165 1234 0010 0101000442494f53 0103000402000000"),
      Ppp("c021 01 01 000f 0305c22305 050600000001"),
      Ppp("c021 03 01 0008 01040100"),
      Ppp("c021 02 02 0004"),
      Ppp("c223 01 07 0008 03aabbcc"),
      Ppp("c223 03 07 0004"),
      Ppp("c023 02 01 0004"),
      Ppp("8021 01 01 000a 03060a000001"),
      Ppp("8021 03 03 000a 03060a000002"),
      Ppp("8021 04 04 000a 830600000000"),
      Ppp("8021 02 05 0004"),
      Ppp("c021 09 02 0009 0000000100"),
      Ppp("c021 05 03 0004"),
      FromHex("8863 11a7 1234 0000"),
  })};
}

// The rig keeps every debug line, and a search writes millions.
template <auto Run>
void WithoutLogs(ByteSpan Input) {
  // Clearing comes after the run, so a fault inside Run leaves that input's lines in place.
  Run(Input);
  rig::DebugLog().clear();
  rig::StatusReports().clear();
  rig::InstallLog().clear();
  rig::HardwareLog().clear();
}

}  // namespace

// The extern declarations in the header give these constants external linkage. The name is also
// the folder from which the replay test reads stored inputs.
const FUZZ_TARGET kHttpTarget{"http", WithoutLogs<RunHttp>, HttpSeeds};
const FUZZ_TARGET kDnsTarget{"dns", WithoutLogs<RunDns>, DnsSeeds};
const FUZZ_TARGET kPppoeTarget{"pppoe", WithoutLogs<RunPppoe>, PppoeSeeds};
