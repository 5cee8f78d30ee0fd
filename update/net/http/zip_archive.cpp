#include "update/net/http/zip_archive.h"

#include <zlib.h>

#include <algorithm>

#include "platform/byte_reader.h"
#include "update/net/debug.h"
#include "update/net/http/text.h"

namespace {

#pragma pack(push, 1)
struct LOCAL_FILE_HEADER {
  UINT32 Signature;
  UINT16 VersionNeeded;
  UINT16 Flags;
  UINT16 Method;
  UINT16 Time;
  UINT16 Date;
  UINT32 Crc32;
  UINT32 CompressedSize;
  UINT32 UncompressedSize;
  UINT16 NameLength;
  UINT16 ExtraLength;
};
#pragma pack(pop)
static_assert(sizeof(LOCAL_FILE_HEADER) == 30);

constexpr UINTN kLongestFileName = 255;
constexpr UINT16 kMethodDeflate = 8;
constexpr UINT16 kEncrypted = 1 << 0;
constexpr UINT16 kSizesAfterData = 1 << 3;

// The server chooses the name, so it must not be able to choose a folder with it. Empty when nothing usable is left.
std::u16string BaseName(std::string_view Path) {
  const std::string_view Name = Path.substr(Path.find_last_of("/\\:") + 1);
  const bool Printable =
      std::all_of(Name.begin(), Name.end(), [](CHAR8 Each) { return static_cast<UINT8>(Each) >= ' '; });
  if (!Printable || Name.size() > kLongestFileName || Name.find_first_not_of(". ") == Name.npos)
    return {};
  const ByteSpan Characters = BytesOfElements(Name);
  return {Characters.begin(), Characters.end()};
}

bool Inflate(ByteSpan Packed, MutableByteSpan Unpacked) {
  z_stream Stream{};
  Stream.next_in = const_cast<UINT8*>(Packed.data());
  Stream.avail_in = static_cast<uInt>(Packed.size());
  Stream.next_out = Unpacked.data();
  Stream.avail_out = static_cast<uInt>(Unpacked.size());
  if (inflateInit2(&Stream, -MAX_WBITS) != Z_OK)  // negative: raw deflate
    return false;
  const bool Whole = inflate(&Stream, Z_FINISH) == Z_STREAM_END && Stream.avail_out == 0;
  inflateEnd(&Stream);
  return Whole;
}

}  // namespace

EFI_STATUS UnzipRom(ByteSpan Archive, ZIP_MEMBER& Member) {
  ByteReader Reader(Archive);
  const auto Header = Reader.Read<LOCAL_FILE_HEADER>();
  if (!Reader.Ok())
    return EFI_VOLUME_CORRUPTED;
  std::u16string Name = BaseName(AsAsciiText(Reader.Bytes(Header.NameLength)));
  Reader.Skip(Header.ExtraLength);
  const ByteSpan Packed = Reader.Bytes(Header.CompressedSize);
  const bool SizesFollow = (Header.Flags & kSizesAfterData) && Header.CompressedSize == 0;
  if (Header.Method != kMethodDeflate || (Header.Flags & kEncrypted) || SizesFollow)
    return EFI_UNSUPPORTED;
  if (!Reader.Ok() || Name.empty() || Header.UncompressedSize == 0 || Header.UncompressedSize > kLargestDownload)
    return EFI_VOLUME_CORRUPTED;

  PoolBuffer Data = PoolBuffer::ForOverwrite(Header.UncompressedSize);
  if (!Data)
    return EFI_OUT_OF_RESOURCES;
  if (!Inflate(Packed, Data.Span()))
    return EFI_VOLUME_CORRUPTED;

  UINT32 Crc = 0;
  if (EFI_ERROR(gBS->CalculateCrc32(Data.data(), Data.size(), &Crc)) || Crc != Header.Crc32) {
    NetDebug(u"Check CRC32 error: %x != %x\n", Crc, UINT32{Header.Crc32});
    return EFI_CRC_ERROR;
  }
  NetDebug(u"Check CRC32 ok!!\n");
  Member = {std::move(Name), std::move(Data)};
  return EFI_SUCCESS;
}
