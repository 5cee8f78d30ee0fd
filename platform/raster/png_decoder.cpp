#include "platform/raster/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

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

  // Leaves straight, not premultiplied, colours in Image.
  bool Read(Bitmap& Image, uint32_t MaxSide) {
    if (mInfo == nullptr)
      return false;
    if (setjmp(png_jmpbuf(mPng)) != 0)
      return false;
    png_set_read_fn(mPng, this, OnRead);
    png_read_info(mPng, mInfo);
    return Allocate(Image, MaxSide) && ReadRows(Image);
  }

 private:
  bool Allocate(Bitmap& Image, uint32_t MaxSide) {
    const uint32_t Width = png_get_image_width(mPng, mInfo);
    const uint32_t Height = png_get_image_height(mPng, mInfo);
    if (Width <= MaxSide && Height <= MaxSide)
      Image = Bitmap(static_cast<int>(Width), static_cast<int>(Height));
    return !Image.IsEmpty();
  }

  bool ReadRows(Bitmap& Image) {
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
  bool Opaque = true;
  for (Pixel& Value : Image.Pixels()) {
    if (AlphaOf(Value) != kOpaque) {
      Value = Premultiply(Value);
      Opaque = false;
    }
  }
  Image.SetOpaque(Opaque);
  return Image;
}

}  // namespace raster
