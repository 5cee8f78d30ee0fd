#include "update/net/dns_message.h"

#include <algorithm>
#include <string>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "update/net/debug.h"

namespace {

constexpr UINTN kHeaderSize = 12;
constexpr UINTN kTypeAndClassSize = 4;
constexpr UINTN kLongestLabel = 31;
constexpr UINTN kLongestQuery = 128;
constexpr UINTN kLongestName = 255;      // in its wire form
constexpr UINTN kMostNamePointers = 16;  // more can only be a loop
constexpr UINTN kMostAliases = 8;

constexpr UINT16 kFlagResponse = 0x8000;
constexpr UINT16 kOpcodeMask = 0x7800;
constexpr UINT16 kFlagTruncated = 0x0200;
constexpr UINT16 kFlagRecursionDesired = 0x0100;
constexpr UINT16 kFlagRecursionAvailable = 0x0080;
constexpr UINT16 kResponseCodeMask = 0x000F;
constexpr UINT16 kNoError = 0;
constexpr UINT16 kNameError = 3;

constexpr UINT16 kTypeAddress = 1;
constexpr UINT16 kTypeAlias = 5;
constexpr UINT16 kClassInternet = 1;
constexpr UINT8 kNamePointer = 0xC0;

// A name in its wire form without pointers, in lower case: names differ in case only where a server chose so.
using WireName = std::string;

DNS_ANSWER Outcome(DNS_OUTCOME Outcome, const CHAR16* Line) {
  NetDebug(Line);
  return {Outcome, {}};
}

CHAR8 Lower(UINT8 Character) {
  return static_cast<CHAR8>(Character >= 'A' && Character <= 'Z' ? Character - 'A' + 'a' : Character);
}

// Reads the name at the reader's place, which may end in a pointer into the message. Empty when it is malformed.
WireName ReadName(ByteReader& Reader, ByteSpan Message) {
  WireName Name;
  ByteReader At = Reader;
  bool Jumped = false;
  for (UINTN Pointers = 0;;) {
    const UINT8 Length = At.U8();
    if ((Length & kNamePointer) == kNamePointer) {
      const UINT16 Target = static_cast<UINT16>((Length & ~kNamePointer) << 8 | At.U8());
      if (!At.Ok() || ++Pointers > kMostNamePointers)
        break;
      if (!std::exchange(Jumped, true))
        Reader = At;
      At = ByteReader(Message);
      At.Seek(Target);
      continue;
    }
    if ((Length & kNamePointer) != 0)
      break;
    const ByteSpan Label = At.Bytes(Length);
    if (!At.Ok() || Name.size() + 1 + Length > kLongestName)
      break;
    Name += static_cast<CHAR8>(Length);
    std::ranges::transform(Label, std::back_inserter(Name), Lower);
    if (Length == 0) {
      if (!Jumped)
        Reader = At;
      return Name;
    }
  }
  Reader.Fail();
  return {};
}

struct RECORD {
  WireName Owner;
  UINT16 Type;
  UINT16 Class;
  ByteSpan Data;
  UINTN DataOffset;  // in the message, where a name in the data may point from
};

// The answers up to the first that the reply cuts short.
std::vector<RECORD> ReadAnswers(ByteReader& Reader, ByteSpan Reply, UINT16 Count) {
  std::vector<RECORD> Records;
  for (; Count > 0; --Count) {
    RECORD Record{.Owner = ReadName(Reader, Reply)};
    Record.Type = Reader.U16BigEndian();
    Record.Class = Reader.U16BigEndian();
    Reader.Skip(sizeof(UINT32));  // time to live
    const UINT16 Length = Reader.U16BigEndian();
    Record.DataOffset = Reader.Offset();
    Record.Data = Reader.Bytes(Length);
    if (!Reader.Ok())
      break;
    NetDebug(u"AnswerLen = %d\n", Record.Data.size());
    Records.push_back(std::move(Record));
  }
  return Records;
}

// The name asked, and each alias that the answer gives for it in turn.
std::vector<WireName> AliasChain(WireName Asked, const std::vector<RECORD>& Records, ByteSpan Reply) {
  std::vector<WireName> Chain{std::move(Asked)};
  while (Chain.size() <= kMostAliases) {
    const auto Alias = std::ranges::find_if(Records, [&](const RECORD& Record) {
      return Record.Type == kTypeAlias && Record.Class == kClassInternet && Record.Owner == Chain.back();
    });
    if (Alias == Records.end())
      break;
    ByteReader Target(Reply);
    Target.Seek(Alias->DataOffset);
    WireName Name = ReadName(Target, Reply);
    if (Name.empty() || std::ranges::count(Chain, Name))
      break;
    Chain.push_back(std::move(Name));
  }
  return Chain;
}

std::vector<EFI_IPv4_ADDRESS> AddressesOf(const std::vector<WireName>& Chain, const std::vector<RECORD>& Records) {
  std::vector<EFI_IPv4_ADDRESS> Addresses;
  for (const RECORD& Record : Records) {
    if (Record.Type != kTypeAddress || Record.Class != kClassInternet ||
        Record.Data.size() != sizeof(EFI_IPv4_ADDRESS) || Addresses.size() == kMostAddresses)
      continue;
    if (std::ranges::count(Chain, Record.Owner))
      Addresses.push_back(ByteReader(Record.Data).Read<EFI_IPv4_ADDRESS>());
    else
      NetDebug(u"An address of another name passed over\n");
  }
  return Addresses;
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
  if (Reader.U16() != ByteReader(Query).U16() || !Reader.Ok())
    return Outcome(DNS_OUTCOME::NotAnAnswer, u"Transaction ID wrong!\n");
  const UINT16 Flags = Reader.U16BigEndian();
  if (!(Flags & kFlagResponse) || (Flags & kOpcodeMask) != 0)
    return Outcome(DNS_OUTCOME::NotAnAnswer, u"Query error: not standard query!\n");
  if (Reader.U16BigEndian() != 1)
    return Outcome(DNS_OUTCOME::NotAnAnswer, u"question count wrong!\n");
  const UINT16 AnswerCount = Reader.U16BigEndian();

  Reader.Seek(kHeaderSize);
  const ByteSpan Name = Query.subspan(kHeaderSize, Query.size() - kHeaderSize - kTypeAndClassSize);
  const ByteSpan Echoed = Reader.Bytes(Name.size());
  if (!std::equal(Name.begin(), Name.end(), Echoed.begin(), Echoed.end()))
    return Outcome(DNS_OUTCOME::NotAnAnswer, u"question query wrong!\n");
  if (Reader.U16BigEndian() != kTypeAddress || Reader.U16BigEndian() != kClassInternet || !Reader.Ok())
    return Outcome(DNS_OUTCOME::NotAnAnswer, u"Not Type A,Class IN!\n");

  // The answer to our question, from here on.
  const UINT16 ResponseCode = Flags & kResponseCodeMask;
  if (!(Flags & kFlagRecursionAvailable) || (ResponseCode != kNoError && ResponseCode != kNameError))
    return Outcome(DNS_OUTCOME::Refused, u"Query error: not standard query!\n");
  if (ResponseCode == kNameError)
    return Outcome(DNS_OUTCOME::NoAddress, u"no IP answer: no such name!\n");

  ByteReader AskedName(Name);
  const std::vector<RECORD> Records = ReadAnswers(Reader, Reply, AnswerCount);
  DNS_ANSWER Answer{DNS_OUTCOME::Addresses,
                    AddressesOf(AliasChain(ReadName(AskedName, Name), Records, Reply), Records)};
  if (!Answer.Addresses.empty())
    return Answer;
  if (Flags & kFlagTruncated)
    return Outcome(DNS_OUTCOME::CutShort, u"no IP answer, and the reply was truncated!\n");
  return Outcome(DNS_OUTCOME::NoAddress, u"no IP answer!\n");
}
