#include "tests/host/rig/firmware_image.h"

#include <lzma.h>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "tests/host/rig/protocols.h"
#include "update/image/lzma.h"

namespace rig {
namespace {

constexpr UINT32 kLargestShortSize = 0xFFFFFF;

Bytes Padded(Bytes Data, UINTN Alignment) {
  Data.resize((Data.size() + Alignment - 1) / Alignment * Alignment, 0xFF);
  return Data;
}

EFI_STATUS ExtractLzma(const void*, const void* Section, void** Output, UINTN* OutputSize, UINT32*) {
  UINT32 Size = ByteReader(Section, sizeof(Size)).U24();
  const bool Extended = Size == kLargestShortSize;
  if (Extended)
    Size = ByteReader(Section, sizeof(UINT64)).U64() >> 32;
  ByteReader Reader(Section, Size);
  Reader.Skip((Extended ? 8 : 4) + sizeof(EFI_GUID));
  Reader.Seek(Reader.U16());
  PoolBuffer Unpacked = UnpackLzma(Reader.Rest());
  *OutputSize = Unpacked.size();
  *Output = Unpacked.release();
  return *Output ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL gLzmaExtraction{ExtractLzma};

EFI_DECOMPRESS_PROTOCOL gDecompress{
    .GetInfo =
        [](EFI_DECOMPRESS_PROTOCOL*, const void*, UINT32 Size, UINT32* OutputSize, UINT32* ScratchSize) {
          *OutputSize = Size;
          *ScratchSize = 1;
          return EFI_SUCCESS;
        },
    .Decompress =
        [](EFI_DECOMPRESS_PROTOCOL*, const void* Source, UINT32 Size, void* Output, UINT32, void*, UINT32) {
          std::memcpy(Output, Source, Size);
          return EFI_SUCCESS;
        },
};

}  // namespace

void InstallSectionDecoders() {
  if (!LocateProtocol<EFI_DECOMPRESS_PROTOCOL>())
    Install(&gLzmaExtraction, Install(&gDecompress), kLzmaSectionGuid);
}

namespace image {

Bytes Lzma(const Bytes& Data) {
  lzma_options_lzma Options;
  lzma_lzma_preset(&Options, 0);
  Bytes Packed(Data.size() + 1024);
  lzma_stream Stream{
      .next_in = Data.data(), .avail_in = Data.size(), .next_out = Packed.data(), .avail_out = Packed.size()};
  if (lzma_alone_encoder(&Stream, &Options) != LZMA_OK || lzma_code(&Stream, LZMA_FINISH) != LZMA_STREAM_END)
    return {};
  Packed.resize(Stream.total_out);
  lzma_end(&Stream);
  std::memcpy(&Packed[5], &Stream.total_in, sizeof(UINT64));  // the encoder leaves the size open
  return Packed;
}

Bytes Section(UINT8 Type, const Bytes& Content, bool Extended) {
  ByteWriter Out;
  Out.U32(UINT32{Type} << 24 | (Extended ? kLargestShortSize : 4 + Content.size()));
  if (Extended)
    Out.U32(8 + Content.size());
  return Padded(Out.Bytes(Content).Take(), 4);
}

Bytes Compressed(UINT8 CompressionType, const Bytes& Packed) {
  return Section(EFI_SECTION_COMPRESSION, ByteWriter().U32(0).U8(CompressionType).Bytes(Packed).Take());
}

Bytes GuidDefined(const EFI_GUID& Guid, const Bytes& Packed) {
  return Section(EFI_SECTION_GUID_DEFINED, ByteWriter().Write(Guid).U16(24).U16(1).Bytes(Packed).Take());
}

Bytes File(const EFI_GUID& Name, UINT8 Type, const Bytes& Sections, bool Large) {
  constexpr UINT32 kValidState = 0xF8;
  ByteWriter Out;
  Out.Write(Name).U16(0).U8(Type).U8(Large).U32(kValidState << 24 | (Large ? 0 : 24 + Sections.size()));
  if (Large)
    Out.U64(32 + Sections.size());
  return Padded(Out.Bytes(Sections).Take(), 8);
}

Bytes FirmwareVolume(const Bytes& Files) {
  constexpr UINT16 kHeaderSize = 72;
  ByteWriter Header;
  Header.Bytes(Bytes(32)).U64(kHeaderSize + Files.size()).Bytes(Bytes{'_', 'F', 'V', 'H'}).U32(0).U16(kHeaderSize);
  return Header.Bytes(Bytes(kHeaderSize - Header.Size())).Take() + Files;
}

Bytes operator+(Bytes First, const Bytes& Second) {
  First.insert(First.end(), Second.begin(), Second.end());
  return First;
}

}  // namespace image
}  // namespace rig
