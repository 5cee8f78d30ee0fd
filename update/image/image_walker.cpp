#include "update/image/image_walker.h"

#include <algorithm>

#include "build_settings.h"
#include "platform/byte_reader.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/section_extraction.h"
#include "platform/volume_header.h"
#include "update/image/lzma.h"

namespace {

constexpr UINTN kVolumeSearchStep = 4096;
constexpr UINTN kExtendedHeaderSizeOffset = 16;
constexpr UINTN kFileAlignment = 8;
constexpr UINTN kSectionAlignment = 4;
constexpr UINT8 kLargeFile = 0x01;
constexpr UINT8 kErasedState = 0xFF;
constexpr UINT32 kExtendedSectionSize = 0xFFFFFF;
constexpr UINT32 kErasedWord = 0xFFFFFFFF;
constexpr int kDeepestNesting = 16;

enum COMPRESSION_TYPE : UINT8 { NotCompressed, StandardCompression };

struct VOLUME_HEADER {
  UINT8 ZeroVector[16];
  EFI_GUID FileSystemGuid;
  UINT64 FvLength;
  UINT32 Signature;
  UINT32 Attributes;
  UINT16 HeaderLength;
  UINT16 Checksum;
  UINT16 ExtHeaderOffset;
  UINT16 Revision;
};

struct FILE_HEADER {
  EFI_GUID Name;
  UINT16 IntegrityCheck;
  UINT8 Type;
  UINT8 Attributes;
  UINT32 Size : 24;
  UINT32 State : 8;
};
static_assert(sizeof(VOLUME_HEADER) == 56 && sizeof(FILE_HEADER) == 24);

// What follows the first Size bytes, from the next aligned place.
ByteSpan After(ByteSpan Bytes, UINT64 Size, UINTN Alignment = 1) {
  return Bytes.subspan(std::min<UINT64>((Size + Alignment - 1) / Alignment * Alignment, Bytes.size()));
}

// Takes the next volume off the front of the image. Nothing at its end; an empty one for an impossible length.
std::optional<ByteSpan> TakeVolume(ByteSpan& Image) {
  for (; !Image.empty(); Image = After(Image, kVolumeSearchStep)) {
    const auto Header = ByteReader(Image).Read<VOLUME_HEADER>();
    if (Header.Signature != kVolumeSignature)
      continue;
    const bool Possible = Header.FvLength >= sizeof(Header) && Header.FvLength <= Image.size();
    const ByteSpan Volume = Image.first(Possible ? Header.FvLength : 0);
    Image = After(Image, Possible ? Header.FvLength : kVolumeSearchStep);
    return Volume;
  }
  return std::nullopt;
}

ByteSpan FilesOf(ByteSpan Volume) {
  ByteReader Reader(Volume);
  const auto Header = Reader.Read<VOLUME_HEADER>();
  if (Header.ExtHeaderOffset == 0)
    return After(Volume, Header.HeaderLength, kFileAlignment);
  Reader.Seek(Header.ExtHeaderOffset + kExtendedHeaderSizeOffset);
  const UINT64 ExtendedSize = Reader.U32();
  return Reader.Ok() ? After(Volume, Header.ExtHeaderOffset + ExtendedSize, kFileAlignment) : ByteSpan();
}

PoolBuffer DecompressStandard(EFI_DECOMPRESS_PROTOCOL& Decoder, ByteSpan Packed, UINT32 Size, UINT32 ScratchSize) {
  PoolBuffer Output(Size);
  const PoolBuffer Scratch(ScratchSize);
  if (!Output || !Scratch ||
      EFI_ERROR(
          Decoder.Decompress(&Decoder, Packed.data(), Packed.size(), Output.data(), Size, Scratch.data(), ScratchSize)))
    return {};
  return Output;
}

}  // namespace

template <typename Visitor>
bool ImageWalker::WalkSections(ByteSpan Sections, UINT8 Type, const Visitor& Accepts) {
  bool Found = false;
  ++mDepth;
  while (!Found && mDepth <= kDeepestNesting) {
    // Erased flash reads as all ones: no section can begin there, nor follow it.
    if (ByteReader(Sections).U32() == kErasedWord)
      break;
    ByteReader Reader(Sections);
    UINT32 Size = Reader.U24();
    const UINT8 OwnType = Reader.U8();
    if (Size == kExtendedSectionSize)
      Size = Reader.U32();
    if (!Reader.Ok() || Size < Reader.Offset() || Size > Sections.size())
      break;
    const ByteSpan Content = Reader.Bytes(Size - Reader.Offset());
    if (OwnType == Type)
      Found = Accepts(Content);
    else if (OwnType == EFI_SECTION_GUID_DEFINED)
      Found = WalkSections(OpenGuidDefinedSection(Sections.first(Size), Content), Type, Accepts);
    else if (OwnType == EFI_SECTION_COMPRESSION)
      Found = WalkSections(WalkCompressedSection(Content), Type, Accepts);
    Sections = After(Sections, Size, kSectionAlignment);
  }
  --mDepth;
  return Found;
}

std::optional<FFS_FILE> ImageWalker::FindFfsFileInImage(ByteSpan Image, const EFI_GUID& Name) {
  while (const std::optional<ByteSpan> Volume = TakeVolume(Image)) {
    if (const std::optional<FFS_FILE> File = FindInVolume(*Volume, Name))
      return File;
  }
  return std::nullopt;
}

std::optional<ByteSpan> ImageWalker::FindSectionInFile(ByteSpan Image, const EFI_GUID& Name, UINT8 Type) {
  const std::optional<FFS_FILE> File = FindFfsFileInImage(Image, Name);
  std::optional<ByteSpan> Section;
  if (File && File->Type != EFI_FV_FILETYPE_RAW && File->Type != EFI_FV_FILETYPE_FFS_PAD)
    WalkSections(File->Body, Type, [&](ByteSpan Content) { return (Section = Content).has_value(); });
  return Section;
}

std::optional<FFS_FILE> ImageWalker::FindInVolume(ByteSpan Volume, const EFI_GUID& Name) {
  std::optional<FFS_FILE> Found;
  const auto SearchNested = [&](ByteSpan Nested) { return (Found = FindFfsFileInImage(Nested, Name)).has_value(); };
  for (ByteSpan Files = FilesOf(Volume); !Found;) {
    ByteReader Reader(Files);
    const auto Header = Reader.Read<FILE_HEADER>();
    const UINT64 Size = Header.Attributes & kLargeFile ? Reader.U64() : UINT64{Header.Size};
    if (!Reader.Ok() || Header.State == kErasedState || Size < Reader.Offset() || Size > Files.size())
      break;
    const ByteSpan Body = Reader.Bytes(Size - Reader.Offset());
    if (Header.Name == Name)
      Found = FFS_FILE{Header.Type, Body};
    else if (Header.Type == EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE)
      WalkSections(Body, EFI_SECTION_FIRMWARE_VOLUME_IMAGE, SearchNested);
    Files = After(Files, Size, kFileAlignment);
  }
  return Found;
}

// The image names the protocol to call, so only those of the build's list are called.
ByteSpan ImageWalker::OpenGuidDefinedSection(ByteSpan Section, ByteSpan Content) {
  ByteReader Reader(Content);
  const EFI_GUID Guid = Reader.Guid();
  const UINT16 DataOffset = Reader.U16();
  Reader.Skip(sizeof(UINT16));  // attributes
  const bool Listed = std::count(std::begin(kUnpackedSectionGuids), std::end(kUnpackedSectionGuids), Guid) > 0;
  if (!Reader.Ok() || !Listed || DataOffset < Section.size() - Reader.Remaining() || DataOffset > Section.size())
    return {};

  const std::optional<UINT32> Size =
      Guid == kLzmaSectionGuid ? LzmaUnpackedSize(Section.subspan(DataOffset)) : Section.size();
  const auto* Extractor = LocateProtocol<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL>(Guid);
  void* Output = nullptr;
  UINTN OutputSize = 0;
  UINT32 Authenticity = 0;
  if (!Extractor || !Size || !Spend(*Size) ||
      EFI_ERROR(Extractor->ExtractSection(Extractor, Section.data(), &Output, &OutputSize, &Authenticity)))
    return {};
  return Keep(PoolBuffer::Adopt(Output, OutputSize));
}

ByteSpan ImageWalker::WalkCompressedSection(ByteSpan Content) {
  auto* Decoder = LocateProtocol<EFI_DECOMPRESS_PROTOCOL>();
  ByteReader Reader(Content);
  Reader.Skip(sizeof(UINT32));  // the unpacked size, which the data repeats
  const UINT8 Compression = Reader.U8();
  const ByteSpan Packed = Reader.Rest();
  if (!Decoder || !Reader.Ok())
    return {};
  if (Compression == NotCompressed)
    return Packed;
  if (Compression != StandardCompression) {
    const std::optional<UINT32> Size = LzmaUnpackedSize(Packed);
    return Size && Spend(*Size) ? Keep(UnpackLzma(Packed)) : ByteSpan();
  }
  UINT32 Size = 0;
  UINT32 ScratchSize = 0;
  if (EFI_ERROR(Decoder->GetInfo(Decoder, Packed.data(), Packed.size(), &Size, &ScratchSize)) ||
      !Spend(UINT64{Size} + ScratchSize))
    return {};
  return Keep(DecompressStandard(*Decoder, Packed, Size, ScratchSize));
}

bool ImageWalker::Spend(UINT64 Size) {
  // Small sections count as a page each, which also bounds their number.
  Size = std::max<UINT64>(Size, EFI_PAGE_SIZE);
  if (Size > mUnpackBudget)
    return false;
  mUnpackBudget -= Size;
  return true;
}

ByteSpan ImageWalker::Keep(PoolBuffer Unpacked) {
  return mUnpacked.emplace_back(std::move(Unpacked));
}

bool VolumesAreWhole(ByteSpan Image) {
  while (const std::optional<ByteSpan> Volume = TakeVolume(Image)) {
    if (!IsWholeVolume(*Volume))
      return false;
  }
  return true;
}
