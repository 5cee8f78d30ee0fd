#include "toolkit/images/image_decoders.h"

#include "engine/image/bmp.h"
#include "engine/image/jpeg.h"
#include "platform/raster/png_decoder.h"

namespace {

raster::Bitmap NewOpaqueBitmap(IMAGE_SIZE Size, int MaxSide) {
  if (Size.Width > static_cast<UINT32>(MaxSide) || Size.Height > static_cast<UINT32>(MaxSide))
    return {};
  raster::Bitmap Image(static_cast<int>(Size.Width), static_cast<int>(Size.Height));
  Image.SetOpaque(true);
  return Image;
}

raster::Bitmap DecodeJfif(ByteSpan Data, int MaxSide) {
  const std::optional<JPEG_STREAM> Stream = ScanJfifMarkers(Data);
  raster::Bitmap Image = NewOpaqueBitmap(Stream ? Stream->Size : IMAGE_SIZE{}, MaxSide);
  if (Image.IsEmpty())
    return {};
  const PoolBuffer Rgb(Image.Pixels().size() * 3);
  if (!DecodeJpegToRgb24(*Stream, Rgb.Span()))
    return {};
  const UINT8* From = Rgb.data();
  for (raster::Pixel& To : Image.Pixels()) {
    To = raster::PackArgb(raster::kOpaque, From[0], From[1], From[2]);
    From += 3;
  }
  return Image;
}

raster::Bitmap DecodeBmp(ByteSpan Data, int MaxSide) {
  raster::Bitmap Image = NewOpaqueBitmap(MeasureBmp(Data).value_or(IMAGE_SIZE{}), MaxSide);
  BLT_IMAGE Decoded;
  if (Image.IsEmpty() || EFI_ERROR(BmpToBlt(Data, Decoded)))
    return {};
  const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* From = Decoded.Pixels();
  for (raster::Pixel& To : Image.Pixels()) {
    To = raster::PackArgb(raster::kOpaque, From->Red, From->Green, From->Blue);
    ++From;
  }
  return Image;
}

}  // namespace

ImageDecoder SelectImageDecoder(ByteSpan Data) {
  if (HasJpegSignature(Data))
    return DecodeJfif;
  return raster::HasPngSignature(Data) ? raster::DecodePng : DecodeBmp;
}
