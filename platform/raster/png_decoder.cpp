#include "platform/raster/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace raster {
namespace {

constexpr size_t kSignatureSize = 8;

// libpng reports an error by a long jump, so the functions that it can leave that way own nothing.
class PngReader {
 public:
  explicit PngReader(std::span<const uint8_t> Data) : mRest(Data) {
    mPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    mInfo = png_create_info_struct(mPng);
  }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { png_destroy_read_struct(&mPng, &mInfo, nullptr); }

  // Leaves premultiplied colours in Image, and marks it opaque when it is.
  bool Read(Bitmap& Image, uint32_t MaxSide) {
    if (mInfo == nullptr)
      return false;
    if (setjmp(png_jmpbuf(mPng)) != 0)
      return false;
    png_set_read_fn(mPng, this, OnRead);
    // Each chunk's CRC already guards the compressed bytes; a second sum over every inflated byte costs more than the
    // rest of inflating a flat picture.
    png_set_option(mPng, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(mPng, mInfo);
    if (!Allocate(Image, MaxSide))
      return false;
    if (const int Channels = StoredChannels())
      return ReadStoredRows(Image, Channels);
    return ReadConvertedRows(Image);
  }

 private:
  bool Allocate(Bitmap& Image, uint32_t MaxSide) {
    const uint32_t Width = png_get_image_width(mPng, mInfo);
    const uint32_t Height = png_get_image_height(mPng, mInfo);
    if (Width <= MaxSide && Height <= MaxSide)
      Image = Bitmap(static_cast<int>(Width), static_cast<int>(Height));
    return !Image.IsEmpty();
  }

  // 3 or 4 for rows that hold 8-bit RGB or RGBA as they are to be shown, as the setup's own pictures do; else 0.
  int StoredChannels() const {
    if (png_get_bit_depth(mPng, mInfo) != 8 || png_get_interlace_type(mPng, mInfo) != PNG_INTERLACE_NONE ||
        png_get_valid(mPng, mInfo, PNG_INFO_tRNS) != 0)
      return 0;
    switch (png_get_color_type(mPng, mInfo)) {
      case PNG_COLOR_TYPE_RGB: return 3;
      case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
      default: return 0;
    }
  }

  // Each row is turned into pixels as it comes, in one pass.
  bool ReadStoredRows(Bitmap& Image, int Channels) {
    png_read_update_info(mPng, mInfo);
    const size_t RowBytes = Image.Width() * static_cast<size_t>(Channels);
    if (png_get_rowbytes(mPng, mInfo) != RowBytes)
      return false;
    mStoredRow.resize(RowBytes);
    bool Opaque = true;
    for (int Y = 0; Y < Image.Height(); ++Y) {
      png_read_row(mPng, mStoredRow.data(), nullptr);
      if (Channels == 3)
        PackRgbRow(mStoredRow.data(), Image.Row(Y), Image.Width());
      else
        Opaque = PackRgbaRow(mStoredRow.data(), Image.Row(Y), Image.Width()) && Opaque;
    }
    Image.SetOpaque(Opaque);
    return true;
  }

  static void PackRgbRow(const uint8_t* Stored, Pixel* Row, int Width) {
    for (int X = 0; X < Width; ++X, Stored += 3)
      Row[X] = PackArgb(kOpaque, Stored[0], Stored[1], Stored[2]);
  }

  // Returns whether every pixel of the row is opaque.
  static bool PackRgbaRow(const uint8_t* Stored, Pixel* Row, int Width) {
    bool Opaque = true;
    for (int X = 0; X < Width; ++X, Stored += 4) {
      const uint8_t Alpha = Stored[3];
      const Pixel Value = PackArgb(Alpha, Stored[0], Stored[1], Stored[2]);
      Row[X] = Alpha == kOpaque ? Value : Premultiply(Value);
      Opaque = Opaque && Alpha == kOpaque;
    }
    return Opaque;
  }

  bool ReadConvertedRows(Bitmap& Image) {
    png_set_expand(mPng);
    png_set_strip_16(mPng);
    png_set_gray_to_rgb(mPng);
    png_set_bgr(mPng);
    png_set_filler(mPng, kOpaque, PNG_FILLER_AFTER);
    const int Passes = png_set_interlace_handling(mPng);
    png_read_update_info(mPng, mInfo);
    if (png_get_rowbytes(mPng, mInfo) != Image.Width() * sizeof(Pixel))
      return false;
    for (int Pass = 0; Pass < Passes; ++Pass) {
      for (int Y = 0; Y < Image.Height(); ++Y)
        png_read_row(mPng, reinterpret_cast<png_bytep>(Image.Row(Y)), nullptr);
    }
    bool Opaque = true;
    for (Pixel& Value : Image.Pixels()) {
      if (AlphaOf(Value) != kOpaque) {
        Value = Premultiply(Value);
        Opaque = false;
      }
    }
    Image.SetOpaque(Opaque);
    return true;
  }

  static void OnRead(png_structp Png, png_bytep Buffer, size_t Size) {
    std::span<const uint8_t>& Rest = static_cast<PngReader*>(png_get_io_ptr(Png))->mRest;
    if (Size > Rest.size())
      png_longjmp(Png, 1);
    memcpy(Buffer, Rest.data(), Size);
    Rest = Rest.subspan(Size);
  }

  static void OnError(png_structp Png, png_const_charp) { png_longjmp(Png, 1); }
  static void OnWarning(png_structp, png_const_charp) {}

  std::span<const uint8_t> mRest;
  std::vector<uint8_t> mStoredRow;
  png_structp mPng = nullptr;
  png_infop mInfo = nullptr;
};

}  // namespace

bool HasPngSignature(std::span<const uint8_t> Data) {
  return Data.size() >= kSignatureSize && png_sig_cmp(Data.data(), 0, kSignatureSize) == 0;
}

Bitmap DecodePng(std::span<const uint8_t> Data, int MaxSide) {
  Bitmap Image;
  if (!PngReader(Data).Read(Image, MaxSide))
    return {};
  return Image;
}

}  // namespace raster
