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
