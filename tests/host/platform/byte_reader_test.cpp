#include "platform/byte_reader.h"

#include <gtest/gtest.h>

TEST(ByteReader, ReadsFieldsInOrder) {
  const UINT8 Record[] = {0x34, 0x12, 0x12, 0x34, 1, 2, 3, 'O', 0, 'k', 0, 0, 0, 'a', 0};
  ByteReader Reader(Record);
  EXPECT_EQ(Reader.U16(), 0x1234);
  EXPECT_EQ(Reader.U16BigEndian(), 0x1234);
  EXPECT_EQ(Reader.U24(), 0x030201u);
  EXPECT_EQ(Reader.Utf16String(), u"Ok");
  EXPECT_EQ(Reader.AsciiString(), "a");
  EXPECT_TRUE(Reader.Ok() && Reader.AtEnd());
}

TEST(ByteReader, StaysSpoiltAfterAnOverrun) {
  const UINT8 Record[] = {1, 2, 3};
  void (*const Overruns[])(ByteReader&) = {
      [](ByteReader& Reader) { EXPECT_EQ(Reader.U32(), 0u); },
      [](ByteReader& Reader) { EXPECT_TRUE(Reader.Bytes(~UINTN{0}).empty()); },
      [](ByteReader& Reader) { EXPECT_TRUE(Reader.Utf16String().empty()); },
      [](ByteReader& Reader) { EXPECT_TRUE(Reader.AsciiString().empty()); },
      [](ByteReader& Reader) { Reader.Seek(4); },
  };
  for (const auto Overrun : Overruns) {
    ByteReader Reader(Record);
    Overrun(Reader);
    Reader.Seek(0);
    EXPECT_EQ(Reader.U8(), 0);
    EXPECT_FALSE(Reader.Ok());
  }
}

TEST(Guid, LiteralHasTheStoredByteOrder) {
  const UINT8 Stored[] = {0x61, 0xDF, 0xE4, 0x8B, 0xCA, 0x93, 0xD2, 0x11,
                          0xAA, 0x0D, 0x00, 0xE0, 0x98, 0x03, 0x2B, 0x8C};
  EXPECT_EQ(ByteReader(Stored).Guid(), "8BE4DF61-93ca-11D2-AA0D-00E098032B8C"_guid);
}
