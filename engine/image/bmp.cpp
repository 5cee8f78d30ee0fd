#include "engine/image/bmp.h"

#include "engine/image/scaling.h"
#include "platform/byte_reader.h"

namespace {

using BLT_PIXEL = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

#pragma pack(push, 1)
struct BMP_FILE_HEADER {
  UINT8 Signature[2];
  UINT32 FileSize;
  UINT32 Reserved;
  UINT32 PixelOffset;
};

struct BMP_INFO_HEADER {
  UINT32 HeaderSize;
  UINT32 Width;
  UINT32 Height;
  UINT16 Planes;
  UINT16 BitsPerPixel;
  UINT32 Compression;
  UINT32 Unused[5];
};
#pragma pack(pop)
static_assert(sizeof(BMP_FILE_HEADER) == 14 && sizeof(BMP_INFO_HEADER) == 40);

struct BMP_LAYOUT {
  IMAGE_SIZE Size;
  UINT32 BitsPerPixel;
  UINT64 RowSize;
  ByteSpan Palette;
  ByteSpan Rows;
};

std::optional<BMP_LAYOUT> ReadLayout(ByteSpan Data) {
  ByteReader Reader(Data);
  const auto File = Reader.Read<BMP_FILE_HEADER>();
  const auto Info = Reader.Read<BMP_INFO_HEADER>();
  const UINT32 Bits = Info.BitsPerPixel;
  const bool KnownDepth = Bits == 1 || Bits == 4 || Bits == 8 || Bits == 24 || Bits == 32;
  const UINT64 PaletteOffset = sizeof(File) + UINT64{Info.HeaderSize};
  if (!HasBmpSignature(Data) || !KnownDepth || Info.Compression != 0 || Info.HeaderSize < sizeof(Info) ||
      File.PixelOffset < PaletteOffset || Info.Width == 0 || Info.Height == 0)
    return std::nullopt;

  Reader.Seek(PaletteOffset);
  const ByteSpan Palette = Reader.Bytes(File.PixelOffset - PaletteOffset);
  const ByteSpan Rows = Reader.Rest();
  const UINT64 RowSize = (UINT64{Info.Width} * Bits + 31) / 32 * 4;
  if (!Reader.Ok() || Rows.size() / RowSize < Info.Height)
    return std::nullopt;
  return BMP_LAYOUT{{Info.Width, Info.Height}, Bits, RowSize, Palette, Rows};
}

// The pixel's blue, green and red bytes; null when it names a colour that the palette lacks.
const UINT8* ColourAt(const BMP_LAYOUT& Layout, const UINT8* Row, UINTN X) {
  const UINTN Bit = X * Layout.BitsPerPixel;
  if (Layout.BitsPerPixel > 8)
    return Row + Bit / 8;
  const UINTN Index = Row[Bit / 8] >> (8 - Layout.BitsPerPixel - Bit % 8) & ((1u << Layout.BitsPerPixel) - 1);
  return Index < Layout.Palette.size() / sizeof(BLT_PIXEL) ? &Layout.Palette[Index * sizeof(BLT_PIXEL)] : nullptr;
}

}  // namespace

bool HasBmpSignature(ByteSpan Data) {
  return Data.size() >= 2 && Data[0] == 'B' && Data[1] == 'M';
}

ByteSpan BmpFileAt(const void* File) {
  const auto* Bytes = static_cast<const UINT8*>(File);
  if (File == nullptr || !HasBmpSignature({Bytes, sizeof(BMP_FILE_HEADER::Signature)}))
    return {};
  return {Bytes, static_cast<const BMP_FILE_HEADER*>(File)->FileSize};
}

std::optional<IMAGE_SIZE> MeasureBmp(ByteSpan Data) {
  const std::optional<BMP_LAYOUT> Layout = ReadLayout(Data);
  return Layout ? std::optional(Layout->Size) : std::nullopt;
}

EFI_STATUS BmpToBlt(ByteSpan Data, BLT_IMAGE& Image) {
  const std::optional<BMP_LAYOUT> Layout = ReadLayout(Data);
  if (!Layout)
    return EFI_UNSUPPORTED;
  if (EFI_STATUS Status = PrepareBltImage(Image, Layout->Size); EFI_ERROR(Status))
    return Status;

  BLT_PIXEL* Target = Image.Pixels();
  for (UINTN Y = Image.Height; Y-- > 0;) {
    const UINT8* Row = &Layout->Rows[Y * Layout->RowSize];
    for (UINTN X = 0; X < Image.Width; ++X) {
      const UINT8* Colour = ColourAt(*Layout, Row, X);
      if (Colour == nullptr)
        return EFI_UNSUPPORTED;
      *Target++ = {.Blue = Colour[0], .Green = Colour[1], .Red = Colour[2]};
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS BmpToBltScaled(ByteSpan Data, IMAGE_SIZE Size, BLT_IMAGE& Image) {
  const std::optional<BMP_LAYOUT> Layout = ReadLayout(Data);
  if (!Layout)
    return EFI_UNSUPPORTED;
  if (EFI_STATUS Status = PrepareBltImage(Image, Size); EFI_ERROR(Status))
    return Status;
  const UINTN LastRow = Layout->Size.Height - 1;
  const bool Scaled = ScaleBilinear(Layout->Size, Image, [&Layout = *Layout, LastRow](UINTN X, UINTN Y) {
    return ColourAt(Layout, &Layout.Rows[(LastRow - Y) * Layout.RowSize], X);
  });
  return Scaled ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

namespace {

constexpr UINT32 kBmp24BytesPerPixel = 3;

UINTN Bmp24RowSize(UINT32 Width) {
  return (UINTN{Width} * kBmp24BytesPerPixel + 3) / 4 * 4;
}

void WriteBmp24Rows(const BLT_IMAGE& Image, UINT8* Rows) {
  const UINTN Width = Image.Width;
  const UINTN Height = Image.Height;
  const UINTN RowSize = Bmp24RowSize(Image.Width);
  for (UINTN Stored = 0; Stored < Height; ++Stored) {
    const BLT_PIXEL* Source = Image.Pixels() + (Height - 1 - Stored) * Width;
    UINT8* Target = Rows + Stored * RowSize;
    // A whole pixel a store; the next one covers the reserved byte that spills over. The last pixel of a row has no
    // next one, so it goes byte by byte.
    for (UINTN Column = 0; Column + 1 < Width; ++Column, Target += kBmp24BytesPerPixel)
      std::memcpy(Target, &Source[Column], sizeof(*Source));
    if (Width != 0) {
      std::memcpy(Target, &Source[Width - 1], kBmp24BytesPerPixel);
      Target += kBmp24BytesPerPixel;
    }
    std::memset(Target, 0, Rows + (Stored + 1) * RowSize - Target);
  }
}

}  // namespace

UINTN Bmp24FileSize(IMAGE_SIZE Size) {
  return sizeof(BMP_FILE_HEADER) + sizeof(BMP_INFO_HEADER) + Bmp24RowSize(Size.Width) * Size.Height;
}

void WriteBmp24(const BLT_IMAGE& Image, MutableByteSpan File) {
  constexpr UINT32 kPixelOffset = sizeof(BMP_FILE_HEADER) + sizeof(BMP_INFO_HEADER);
  const UINTN FileSize = Bmp24FileSize({Image.Width, Image.Height});
  const BMP_FILE_HEADER Header = {
      .Signature = {'B', 'M'}, .FileSize = static_cast<UINT32>(FileSize), .Reserved = 0, .PixelOffset = kPixelOffset};
  const BMP_INFO_HEADER Information = {.HeaderSize = sizeof(BMP_INFO_HEADER),
                                       .Width = Image.Width,
                                       .Height = Image.Height,
                                       .Planes = 1,
                                       .BitsPerPixel = 8 * kBmp24BytesPerPixel,
                                       .Compression = 0,
                                       .Unused = {static_cast<UINT32>(FileSize - kPixelOffset)}};
  std::memcpy(File.data(), &Header, sizeof(Header));
  std::memcpy(File.data() + sizeof(Header), &Information, sizeof(Information));
  WriteBmp24Rows(Image, File.data() + kPixelOffset);
  // A plain call: inlined, a fill of megabytes becomes a string instruction that emulators take a byte at a time.
  std::memset(File.data() + FileSize, 0, File.size() - FileSize);
}
