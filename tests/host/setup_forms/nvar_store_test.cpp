#include "engine/variables/nvar_store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// In memory the first is sixteen times 'A', the second sixteen times 'B'.
constexpr EFI_GUID kGuidA = "41414141-4141-4141-4141-414141414141"_guid;
constexpr EFI_GUID kGuidB = "42424242-4242-4242-4242-424242424242"_guid;
const std::string kGuidTable = std::string(16, 'B') + std::string(16, 'A');

std::string Record(UINT8 Attributes, const std::string& Body, UINT32 Link = 0xFFFFFF) {
  const size_t Size = 10 + Body.size();
  return "NVAR"s + char(Size) + char(Size >> 8) + char(Link) + char(Link >> 8) + char(Link >> 16) + char(Attributes) +
         Body;
}

std::string Find(const std::string& Store, std::u16string_view Name = u"Set", const EFI_GUID& Guid = kGuidA) {
  const std::vector<UINT8> Bytes(Store.begin(), Store.end());  // of exact size, for the sanitizer
  const auto Value = NvarStore(Bytes).GetNvarVariable(Name, Guid);
  return Value ? std::string(Value->begin(), Value->end()) : "absent";
}

TEST(NvarStore, FindsTheNewestIntactValue) {
  const std::string Head = "\0Set\0one"s;  // 18 bytes as a record
  // 22 + 0x92 + the body's bytes but the checksum = 0x31B.
  const std::string Summed = Head + "\x01\xE5\x04\0"s;
  const struct {
    const char* What;
    std::string Records;
    const char* Expected;
  } kCases[] = {
      {"narrow name", Record(0x82, Head), "one"},
      {"wide name, inline GUID", Record(0x84, std::string(16, 'A') + "S\0e\0t\0\0\0two"s), "two"},
      {"another GUID", Record(0x82, "\1Set\0one"s), "absent"},
      {"a longer name", Record(0x82, "\0Setup\0one"s), "absent"},
      {"two updates", Record(0x82, Head, 18) + Record(0x88, "two", 13) + Record(0x88, "three"), "three"},
      {"a damaged update", Record(0x82, Head, 18) + Record(0x88, "two", 13) + Record(0xFF, "three"), "two"},
      {"a deleted record first", Record(0x02, Head) + Record(0x82, "\0Set\0two"s), "two"},
      {"a checksum", Record(0x92, Summed), "one"},
      {"a wrong checksum first", Record(0x92, Head + "\x01\xE6\x04\0"s) + Record(0x82, "\0Set\0two"s), "two"},
      {"a link into the record itself", Record(0x82, Head, 0), "absent"},
      {"a link past the end", Record(0x82, Head, 0x1000), "absent"},
      {"a GUID index past the table", Record(0x82, "\xF0Set\0one"s), "absent"},
      {"an extended header longer than the record", Record(0x92, Head + "\0\xFF\0"s), "absent"},
      {"a name without its end", Record(0x82, "\0Set"s), "absent"},
  };
  for (const auto& Case : kCases)
    EXPECT_EQ(Find(Case.Records + kGuidTable), Case.Expected) << Case.What;
  EXPECT_EQ(Find(Record(0x82, "\1Set\0one"s) + kGuidTable, u"Set", kGuidB), "one");
}

TEST(NvarStore, StaysInsideADamagedStore) {
  const std::string Store =
      Record(0x82, "\0Set\0one"s, 18) + Record(0x98, "two\0\x03\0"s, 16) + Record(0x88, "three") + kGuidTable;
  ASSERT_EQ(Find(Store), "three");
  for (size_t Offset = 0; Offset < Store.size(); ++Offset) {
    EXPECT_LE(Find(Store.substr(0, Offset)).size(), Store.size());
    for (const char Byte : {'\0', '\x0B', '\x7F', '\xFF'})
      EXPECT_LE(Find(std::string(Store).replace(Offset, 1, 1, Byte)).size(), Store.size());
  }
}

}  // namespace
