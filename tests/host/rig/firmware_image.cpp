#include "tests/host/rig/firmware_image.h"

#include <lzma.h>

#include <cstring>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/volume_header.h"
#include "tests/host/rig/protocols.h"
#include "update/image/lzma.h"

namespace rig {
namespace {

constexpr UINT32 kLargestShortSize = 0xFFFFFF;
constexpr UINTN kVolumeChecksumOffset = 50;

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
  ByteWriter Header;
  Header.Bytes(Bytes(kVolumeLengthOffset))
      .U64(kVolumeHeaderLength + Files.size())
      .U32(kVolumeSignature)
      .U32(0)
      .U16(kVolumeHeaderLength);
  Bytes Volume = Header.Bytes(Bytes(kVolumeHeaderLength - Header.Size())).Take() + Files;
  SealVolumeHeader(Volume);
  return Volume;
}

void ResizeVolume(Bytes& Volume, UINT64 Length) {
  Volume.resize(Length, 0xFF);
  std::memcpy(&Volume[kVolumeLengthOffset], &Length, sizeof(Length));
  SealVolumeHeader(Volume);
}

void SealVolumeHeader(Bytes& Volume) {
  Volume[kVolumeChecksumOffset] = Volume[kVolumeChecksumOffset + 1] = 0;
  UINT16 Sum = 0;
  for (ByteReader Header(ByteSpan(Volume).first(kVolumeHeaderLength)); !Header.AtEnd();)
    Sum += Header.U16();
  Sum = static_cast<UINT16>(-Sum);
  std::memcpy(&Volume[kVolumeChecksumOffset], &Sum, sizeof(Sum));
}

template <typename T>
void PutResealed(Bytes& Volume, UINTN Offset, T Value) {
  std::memcpy(&Volume[Offset], &Value, sizeof(Value));
  SealVolumeHeader(Volume);
}

const VOLUME_DAMAGE kVolumeDamages[7] = {
    {"erased", [](Bytes& Volume) { std::fill_n(Volume.begin(), kVolumeHeaderLength, 0xFF); }},
    {"signature", [](Bytes& Volume) { PutResealed<UINT8>(Volume, kVolumeSignatureOffset, 0xFF); }},
    {"shorter length", [](Bytes& Volume) { PutResealed<UINT64>(Volume, kVolumeLengthOffset, Volume.size() / 2); }},
    {"longer length", [](Bytes& Volume) { PutResealed<UINT64>(Volume, kVolumeLengthOffset, Volume.size() + 8); }},
    {"header length",
     [](Bytes& Volume) { PutResealed<UINT16>(Volume, kVolumeHeaderLengthOffset, kVolumeHeaderLength + 8); }},
    {"checksum", [](Bytes& Volume) { Volume[kVolumeChecksumOffset] ^= 1; }},
    {"a byte of the header", [](Bytes& Volume) { Volume[kVolumeHeaderLength - 1] ^= 0x80; }},
};

Bytes operator+(Bytes First, const Bytes& Second) {
  First.insert(First.end(), Second.begin(), Second.end());
  return First;
}

}  // namespace image
}  // namespace rig
