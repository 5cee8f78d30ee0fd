// Builds a record or a packet field by field; the counterpart of ByteReader.
#pragma once

#include <utility>
#include <vector>

#include "platform/bytes.h"

class ByteWriter {
 public:
  ByteWriter& Bytes(ByteSpan Data) {
    mBytes.insert(mBytes.end(), Data.begin(), Data.end());
    return *this;
  }
  template <typename T>
  ByteWriter& Write(const T& Value) {
    return Bytes(BytesOf(Value));
  }

  ByteWriter& U8(UINT8 Value) { return Write(Value); }
  ByteWriter& U16(UINT16 Value) { return Write(Value); }
  ByteWriter& U32(UINT32 Value) { return Write(Value); }
  ByteWriter& U64(UINT64 Value) { return Write(Value); }
  ByteWriter& U16BigEndian(UINT16 Value) { return Write(__builtin_bswap16(Value)); }
  ByteWriter& U32BigEndian(UINT32 Value) { return Write(__builtin_bswap32(Value)); }

  // With its terminator.
  ByteWriter& Utf16String(const CHAR16* Text) {
    do
      U16(*Text);
    while (*Text++);
    return *this;
  }

  UINTN Size() const { return mBytes.size(); }
  ByteSpan Span() const { return mBytes; }
  std::vector<UINT8> Take() { return std::move(mBytes); }

 private:
  std::vector<UINT8> mBytes;
};
