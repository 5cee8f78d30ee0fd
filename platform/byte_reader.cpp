#include "platform/byte_reader.h"

std::u16string ByteReader::Utf16String() {
  std::u16string Text;
  while (const CHAR16 Character = U16())
    Text.push_back(Character);
  return mOk ? Text : std::u16string();
}

std::string_view ByteReader::AsciiString() {
  const auto* Start = reinterpret_cast<const CHAR8*>(mBytes.data() + mOffset);
  UINTN Length = 0;
  while (U8() != 0)
    ++Length;
  return mOk ? std::string_view(Start, Length) : std::string_view();
}
