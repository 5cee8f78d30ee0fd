#include "update/net/dns_message.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "update/net/debug.h"

namespace {

constexpr UINTN kHeaderSize = 12;
constexpr UINTN kTypeAndClassSize = 4;
constexpr UINTN kLongestLabel = 31;
constexpr UINTN kLongestQuery = 128;

constexpr UINT16 kFlagResponse = 0x8000;
constexpr UINT16 kFlagTruncated = 0x0200;
constexpr UINT16 kFlagRecursionDesired = 0x0100;
constexpr UINT16 kFlagRecursionAvailable = 0x0080;

constexpr UINT16 kTypeAddress = 1;
constexpr UINT16 kClassInternet = 1;
constexpr UINT8 kNamePointer = 0xC0;

DNS_ANSWER Refuse(const CHAR16* Line) {
  NetDebug(Line);
  return {};
}

void SkipName(ByteReader& Reader) {
  while (const UINT8 Length = Reader.U8()) {
    if ((Length & kNamePointer) == kNamePointer)
      return Reader.Skip(1);
    Reader.Skip(Length);
  }
}

bool ReadIsInternetAddress(ByteReader& Reader) {
  const UINT16 Type = Reader.U16BigEndian();
  const UINT16 Class = Reader.U16BigEndian();
  return Type == kTypeAddress && Class == kClassInternet;
}

// An answer cut short by the end of the reply ends the list, and those before it stand.
DNS_ANSWER ReadAddresses(ByteReader& Reader, UINT16 AnswerCount, bool Truncated) {
  DNS_ANSWER Answer;
  for (; AnswerCount > 0 && Answer.Addresses.size() < kMostAddresses; --AnswerCount) {
    SkipName(Reader);
    const bool IsAddress = ReadIsInternetAddress(Reader);
    Reader.Skip(sizeof(UINT32));  // time to live
    const ByteSpan Data = Reader.Bytes(Reader.U16BigEndian());
    if (!Reader.Ok())
      break;
    NetDebug(u"AnswerLen = %d\n", Data.size());
    if (IsAddress && Data.size() == sizeof(EFI_IPv4_ADDRESS))
      Answer.Addresses.push_back(ByteReader(Data).Read<EFI_IPv4_ADDRESS>());
  }
  if (Answer.Addresses.empty()) {
    Refuse(Truncated ? u"no IP answer, and the reply was truncated!\n" : u"no IP answer!\n");
    Answer.CutShort = Truncated;
  }
  return Answer;
}

}  // namespace

std::vector<UINT8> DNS_BuildQuery(UINT16 TransactionId, std::string_view HostName) {
  ByteWriter Query;
  Query.U16BigEndian(TransactionId).U16BigEndian(kFlagRecursionDesired);
  Query.U16BigEndian(1).U16(0).U16(0).U16(0);  // one question and no records
  for (UINTN Start = 0; Start <= HostName.size();) {
    const std::string_view Label = HostName.substr(Start, HostName.find('.', Start) - Start);
    if (Label.empty() || Label.size() > kLongestLabel)
      return {};
    Query.U8(static_cast<UINT8>(Label.size())).Bytes(BytesOfElements(Label));
    Start += Label.size() + 1;
  }
  Query.U8(0).U16BigEndian(kTypeAddress).U16BigEndian(kClassInternet);
  return Query.Size() <= kLongestQuery ? Query.Take() : std::vector<UINT8>();
}

DNS_ANSWER DNS_CheckReply(ByteSpan Query, ByteSpan Reply) {
  ByteReader Reader(Reply);
  if (Reader.U16() != ByteReader(Query).U16())
    return Refuse(u"Transaction ID wrong!\n");
  const UINT16 Flags = Reader.U16BigEndian();
  if (!(Flags & kFlagResponse) || !(Flags & kFlagRecursionAvailable))
    return Refuse(u"Query error: not standard query!\n");
  if (Reader.U16BigEndian() != 1)
    return Refuse(u"question count wrong!\n");
  const UINT16 AnswerCount = Reader.U16BigEndian();

  Reader.Seek(kHeaderSize);
  const ByteSpan Name = Query.subspan(kHeaderSize, Query.size() - kHeaderSize - kTypeAndClassSize);
  const ByteSpan Echoed = Reader.Bytes(Name.size());
  if (!std::equal(Name.begin(), Name.end(), Echoed.begin(), Echoed.end()))
    return Refuse(u"question query wrong!\n");
  if (!ReadIsInternetAddress(Reader))
    return Refuse(u"Not Type A,Class IN!\n");
  return ReadAddresses(Reader, AnswerCount, (Flags & kFlagTruncated) != 0);
}
