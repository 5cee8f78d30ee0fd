#include <gtest/gtest.h>

#include <random>

#include "engine/image/bmp.h"
#include "engine/image/jpeg.h"
#include "engine/image/scaling.h"
#include "tests/host/rig/paths.h"
#include "toolkit/images/image_decoders.h"

namespace {

constexpr double kJpegError = 3;  // mean, in levels

rig::Bytes Picture(const std::string& Name) {
  return rig::ReadGeneratedFile("pictures/" + Name);
}

// Against Pillow's reading, over the first Channels bytes of each pixel.
double MeanError(ByteSpan Pixels, const std::string& Name, size_t Channels) {
  const rig::Bytes Expected = Picture(Name + ".bgra");
  if (Pixels.size() != Expected.size())
    return 255;
  double Sum = 0;
  for (size_t Index = 0; Index < Expected.size(); ++Index) {
    const double Weight = Index % 4 == 3 ? 1 : Expected[Index | 3] / 255.0;
    if (Index % 4 < Channels)
      Sum += std::abs(Pixels[Index] - std::round(Expected[Index] * Weight));
  }
  return Sum / static_cast<double>(Expected.size() / 4 * Channels);
}

TEST(Decoders, LosslessPicturesAreDecodedExactlyByContent) {
  for (const char* Name : {"1.png", "L.png", "LA.png", "P.png", "P-transparent.png", "RGB.png", "RGB-transparent.png",
                           "RGBA.png", "interlaced-16.png", "1.bmp", "P4.bmp", "P.bmp", "RGB.bmp", "RGBA.bmp"}) {
    const raster::Bitmap Image = DecodeImage(Picture(Name));
    EXPECT_EQ(Image.Bounds(), (raster::IntRect{0, 0, 101, 50})) << Name;
    EXPECT_EQ(MeanError(BytesOfElements(Image.Pixels()), Name, 4), 0) << Name;
  }
  EXPECT_TRUE(DecodeImage(Picture("RGB.png")).IsOpaque());
  EXPECT_FALSE(DecodeImage(Picture("RGB-transparent.png")).IsOpaque());
}

TEST(Decoders, BaselineJpegIsCloseToAnotherDecodersReading) {
  const struct {
    const char* Name;
    bool ForLogos;
    bool ForToolkit;
  } kCases[] = {
      {"444.jpg", true, true},           {"420.jpg", true, true},       {"optimised.jpg", true, true},
      {"merged-tables.jpg", true, true}, {"restarts.jpg", true, false}, {"no-jfif.jpg", true, false},
      {"unused-tables.jpg", true, true}, {"422.jpg", false, false},     {"progressive.jpg", false, false},
      {"gray.jpg", false, false},
  };
  for (const auto& Case : kCases) {
    SCOPED_TRACE(Case.Name);
    BLT_IMAGE Logo;
    EXPECT_EQ(JpegToBlt(Picture(Case.Name), Logo), Case.ForLogos ? EFI_SUCCESS : EFI_UNSUPPORTED);
    EXPECT_EQ(MeanError(Logo.Buffer.Span(), Case.Name, 3) < kJpegError, Case.ForLogos)
        << MeanError(Logo.Buffer.Span(), Case.Name, 3);
    const raster::Bitmap Image = DecodeImage(Picture(Case.Name));
    EXPECT_EQ(Image.IsEmpty(), !Case.ForToolkit);
    EXPECT_EQ(MeanError(BytesOfElements(Image.Pixels()), Case.Name, 4) < kJpegError, Case.ForToolkit);
  }
}

// A reduced decode averages the pixels of each block; another program's reduced transform comes close to that.
TEST(Decoders, EachReductionOfBothSamplingsIsCloseToAnotherProgramsReducedDecode) {
  for (const std::string Name : {"444.jpg", "420.jpg"}) {
    const rig::Bytes File = Picture(Name);
    const std::optional<JPEG_STREAM> Stream = ScanJpegMarkers(File);
    ASSERT_TRUE(Stream) << Name;
    for (int Reduction = 1; Reduction <= kLargestJpegReduction; ++Reduction) {
      const std::string Reduced = Name + ".1-" + std::to_string(1 << Reduction);
      BLT_IMAGE Image;
      ASSERT_EQ(PrepareBltImage(Image, ReducedJpegSize(*Stream, Reduction)), EFI_SUCCESS) << Reduced;
      ASSERT_TRUE(DecodeJpeg(*Stream, Image.Buffer.Elements<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(), Reduction)) << Reduced;
      EXPECT_LT(MeanError(Image.Buffer.Span(), Reduced, 3), kJpegError) << Reduced;
    }
  }
}

TEST(Decoders, ScalingInterpolates) {
  BLT_IMAGE Source, Scaled;
  PrepareBltImage(Source, {2, 2});
  std::fill_n(Source.Pixels(), 4, EFI_GRAPHICS_OUTPUT_BLT_PIXEL{});
  Source.Pixels()[1].Red = 200;
  PrepareBltImage(Scaled, {4, 4});
  ScaleImageBilinear(Source, Scaled);
  const auto Red = [&](int Index) { return int{Scaled.Pixels()[Index].Red}; };
  EXPECT_EQ((std::vector{Red(0), Red(1), Red(3), Red(5), Red(15)}), (std::vector{0, 100, 200, 50, 0}));
}

bool SameColours(const BLT_IMAGE& One, const BLT_IMAGE& Other) {
  const auto Colours = [](const EFI_GRAPHICS_OUTPUT_BLT_PIXEL& Pixel) {
    return std::tuple(Pixel.Blue, Pixel.Green, Pixel.Red);
  };
  const std::span OnePixels = One.Buffer.Elements<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>();
  const std::span OtherPixels = Other.Buffer.Elements<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>();
  return std::equal(OnePixels.begin(), OnePixels.end(), OtherPixels.begin(), OtherPixels.end(),
                    [&](const auto& A, const auto& B) { return Colours(A) == Colours(B); });
}

EFI_STATUS DecodeScaled(ByteSpan File, IMAGE_SIZE Size, BLT_IMAGE& Image) {
  return HasBmpSignature(File) ? BmpToBltScaled(File, Size, Image) : JpegToBltScaled(File, Size, Image);
}

// Where no smaller decode covers the size, scaling while decoding must give what scaling the whole picture gives.
TEST(Decoders, ScalingWhileDecodingSmallPicturesChangesNothing) {
  for (const char* Name : {"1.bmp", "P4.bmp", "RGB.bmp", "420.jpg", "444.jpg"}) {
    for (const IMAGE_SIZE Size : {IMAGE_SIZE{60, 30}, IMAGE_SIZE{409, 203}}) {
      SCOPED_TRACE(testing::Message() << Name << " to " << Size.Width);
      const rig::Bytes File = Picture(Name);
      BLT_IMAGE Whole, Scaled, WhileDecoding;
      ASSERT_EQ(HasBmpSignature(File) ? BmpToBlt(File, Whole) : JpegToBlt(File, Whole), EFI_SUCCESS);
      ASSERT_EQ(PrepareBltImage(Scaled, Size), EFI_SUCCESS);
      ScaleImageBilinear(Whole, Scaled);
      ASSERT_EQ(DecodeScaled(File, Size, WhileDecoding), EFI_SUCCESS);
      EXPECT_TRUE(SameColours(WhileDecoding, Scaled));
    }
  }
}

// The JPEGs are decoded at 1/8 and 1/2 of their size; the bitmap is read only where the scaling samples it. A JPEG
// may be as far off as a whole decode is; what decoding smaller adds must stay within that.
TEST(Decoders, LargePicturesScaledWhileDecodingAreCloseToAnotherProgramsReduction) {
  constexpr IMAGE_SIZE kLogoBox = {409, 307};
  for (const auto& [Name, Tolerance] : {std::pair<std::string, double>{"large-4000.jpg", kJpegError},
                                        {"large-2000.bmp", 1},
                                        {"large-1000.jpg", kJpegError}}) {
    BLT_IMAGE Logo;
    ASSERT_EQ(DecodeScaled(Picture(Name), kLogoBox, Logo), EFI_SUCCESS) << Name;
    EXPECT_LT(MeanError(Logo.Buffer.Span(), Name + ".409x307", 3), Tolerance) << Name;
  }
}

// The width of 101 pixels leaves a byte of padding at the end of each row.
TEST(Decoders, APictureWrittenAsABitmapHasAnotherProgramsRowsAndZerosAfterThem) {
  const rig::Bytes File = Picture("RGB.bmp");
  BLT_IMAGE Image;
  ASSERT_EQ(BmpToBlt(File, Image), EFI_SUCCESS);
  ASSERT_EQ(Bmp24FileSize({Image.Width, Image.Height}), File.size());
  rig::Bytes Written(File.size() + 100, 0xAA);
  WriteBmp24(Image, Written);

  // The other program states a resolution, which we leave as zero.
  constexpr size_t kResolution = 38;
  rig::Bytes Expected = File;
  std::fill_n(Expected.begin() + kResolution, 8, 0);
  Expected.resize(Written.size(), 0);
  EXPECT_EQ(Written, Expected);
}

TEST(Decoders, TruncatedPicturesAreRefused) {
  for (const char* Name : {"RGBA.png", "P4.bmp", "RGB.bmp", "420.jpg"}) {
    const rig::Bytes File = Picture(Name);
    // The last bytes of a PNG or a JPEG only mark its end.
    for (size_t Size = 0; Size + 24 < File.size(); Size += 1 + Size / 16)
      EXPECT_TRUE(DecodeImage(rig::Bytes(File.begin(), File.begin() + Size)).IsEmpty()) << Name << " cut to " << Size;
  }
}

TEST(Decoders, CorruptPicturesStayInsideTheirBuffers) {
  std::mt19937 Random(1);
  for (const char* Name : {"P.png", "1.bmp", "P4.bmp", "444.jpg", "restarts.jpg"}) {
    const rig::Bytes File = Picture(Name);
    for (int Round = 0; Round < 1000; ++Round) {
      rig::Bytes Corrupt = File;
      for (const size_t Reach : {size_t{60}, std::min<size_t>(700, File.size()), File.size()})
        Corrupt[Random() % Reach] = static_cast<UINT8>(Random());
      BLT_IMAGE Logo;
      JpegToBlt(Corrupt, Logo);
      EXPECT_LE(DecodeImage(Corrupt, 200).Width(), 200);
    }
  }
}

TEST(Decoders, BmpWithCompressionOrAMissingColourIsUnsupported) {
  BLT_IMAGE Image;
  rig::Bytes File = Picture("P.bmp");
  File[30] = 1;
  EXPECT_EQ(BmpToBlt(File, Image), EFI_UNSUPPORTED);

  File = Picture("P4.bmp");
  File[10] -= 4;  // the pixels now begin where the last colour did
  EXPECT_EQ(BmpToBlt(File, Image), EFI_UNSUPPORTED);
}

TEST(Decoders, ACallersBufferIsUsedAndNeverReplaced) {
  for (const auto& [Name, Decode] : {std::pair{"RGB.bmp", &BmpToBlt}, std::pair{"420.jpg", &JpegToBlt}}) {
    for (const UINTN Missing : {0, 1}) {
      BLT_IMAGE Image{PoolBuffer(101 * 50 * 4 - Missing)};
      const UINT8* Given = Image.Buffer.data();
      EXPECT_EQ(Decode(Picture(Name), Image), Missing ? EFI_BUFFER_TOO_SMALL : EFI_SUCCESS);
      EXPECT_EQ(Image.Buffer.data(), Given);
      EXPECT_EQ(Image.Width, 101u);
    }
  }
}

}  // namespace
