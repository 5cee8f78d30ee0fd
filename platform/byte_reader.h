// The one reader for bytes that come from someone else. A read past the end gives zero or an empty result and spoils
// the reader, so a parser reads all its fields and asks Ok() once.
#pragma once

#include <cstring>
#include <string>

#include "platform/bytes.h"

class ByteReader {
 public:
  explicit ByteReader(ByteSpan Bytes) : mBytes(Bytes) {}
  ByteReader(const void* Data, UINTN Size) : mBytes(static_cast<const UINT8*>(Data), Size) {}

  bool Ok() const { return mOk; }
  void Fail() {
    mOk = false;
    mOffset = mBytes.size();
  }

  UINTN Offset() const { return mOffset; }
  UINTN Remaining() const { return mBytes.size() - mOffset; }
  bool AtEnd() const { return Remaining() == 0; }

  ByteSpan Bytes(UINTN Count) {
    if (Count > Remaining()) {
      Fail();
      return {};
    }
    mOffset += Count;
    return {mBytes.data() + mOffset - Count, Count};
  }
  ByteSpan Rest() { return Bytes(Remaining()); }
  void Skip(UINTN Count) { Bytes(Count); }
  void Seek(UINTN Offset) {
    if (!mOk || Offset > mBytes.size())
      Fail();
    else
      mOffset = Offset;
  }

  // A copy of the next record, whatever its alignment.
  template <typename T>
  T Read() {
    static_assert(std::is_trivially_copyable_v<T>);
    T Value{};
    if (const ByteSpan Source = Bytes(sizeof(T)); !Source.empty())
      std::memcpy(&Value, Source.data(), sizeof(T));
    return Value;
  }

  UINT8 U8() { return Read<UINT8>(); }
  UINT16 U16() { return Read<UINT16>(); }
  UINT32 U24() {
    const UINT32 Low = U16();
    return Low | UINT32{U8()} << 16;
  }
  UINT32 U32() { return Read<UINT32>(); }
  UINT64 U64() { return Read<UINT64>(); }
  UINT16 U16BigEndian() { return __builtin_bswap16(U16()); }
  UINT32 U32BigEndian() { return __builtin_bswap32(U32()); }
  EFI_GUID Guid() { return Read<EFI_GUID>(); }

  // Both consume the terminator, and fail without one.
  std::u16string Utf16String();
  std::string_view AsciiString();

 private:
  ByteSpan mBytes;
  UINTN mOffset = 0;
  bool mOk = true;
};
