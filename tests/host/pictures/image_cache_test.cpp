#include "toolkit/images/image_cache.h"

#include <gtest/gtest.h>

#include "platform/protocols/image.h"
#include "tests/host/rig/images.h"
#include "tests/host/rig/volumes.h"

namespace {

constexpr EFI_GUID kOneGuid = "11111111-1111-1111-1111-111111111111"_guid;
constexpr EFI_GUID kOtherGuid = "22222222-2222-2222-2222-222222222222"_guid;

rig::Bytes Picture(const std::string& Name) {
  return rig::ReadGeneratedFile("pictures/" + Name);
}

TEST(ImageCache, SharesPicturesAndTriesFailuresAgain) {
  rig::Volume& Stick = rig::Volume::AddUsbStick();
  Stick.AddFile(u"\\invalid.png", Picture("1.png"));
  Stick.AddFile(u"\\broken.png", BytesOf("not a picture"));
  ASSERT_NE(GetDefaultImage(), nullptr);
  EXPECT_EQ(GetImageByPath("file://broken.png"), GetDefaultImage());
  EXPECT_EQ(GetImageByPath("file://late.png"), GetDefaultImage());
  EXPECT_EQ(GetImageByReference(kOneGuid, 7), GetDefaultImage());
  EXPECT_EQ(GetImageByReference(kOneGuid, 0), GetDefaultImage());

  Stick.AddFile(u"\\late.png", Picture("RGB.bmp"));
  rig::AddFirmwareSection(kOneGuid, EFI_SECTION_RAW, Picture("420.jpg"));
  EXPECT_NE(GetImageByReference(kOneGuid, 0), GetDefaultImage());
  const raster::Bitmap* Late = GetImageByPath("file://late.png");
  EXPECT_NE(Late, GetDefaultImage());
  Stick.Pull();
  EXPECT_EQ(GetImageByPath("file://late.png"), Late);
}

TEST(ImageCache, TheFallBackPictureIsBoundedInItsSides) {
  rig::Volume::AddUsbStick().AddFile(u"\\invalid.png", Picture("wide.png"));
  EXPECT_EQ(GetImageByPath("file://missing.png"), nullptr);
  EXPECT_NE(GetImageByPath("file://invalid.png"), nullptr);
}

TEST(ImageCache, TheFallBackPictureIsBoundedInItsFileSize) {
  rig::Bytes Padded = Picture("RGB.png");
  Padded.resize(2 << 20);
  rig::Volume::AddUsbStick().AddFile(u"\\invalid.png", Padded);
  EXPECT_EQ(GetDefaultImage(), nullptr);
}

TEST(ImageCache, IdsAreReadOnceAndAnimationFramesByIndex) {
  constexpr int kPlainRead = -1;
  static const rig::Bytes File = Picture("P.png");
  static std::vector<int> Reads;
  static constexpr auto Serve = [](int Index, const UINT8** Data, UINTN* Size) {
    Reads.push_back(Index);
    *Data = File.data();
    *Size = File.size();
    return EFI_SUCCESS;
  };
  static IMAGE_PACKAGE_PROTOCOL Images{
      .ReadImage = [](const EFI_GUID*, UINT16, const UINT8** Data,
                      UINTN* Size) { return Serve(kPlainRead, Data, Size); },
      .ReadFrame = [](const EFI_GUID*, UINT16, UINTN, UINTN Index, const UINT8** Data,
                      UINTN* Size) { return Serve(static_cast<int>(Index), Data, Size); }};
  rig::Install(&Images);

  for (const UINT16 Id : {2384, 2385, 2414, 2415, 2444, 2445}) {
    const raster::Bitmap* Image = GetImageByReference(kOneGuid, Id);
    EXPECT_NE(Image, nullptr);
    EXPECT_EQ(GetImageByReference(kOtherGuid, Id), Image);
  }
  EXPECT_EQ(Reads, (std::vector{kPlainRead, 0, 29, 0, 29, kPlainRead}));
}

TEST(ImageCache, PicturesDecodedAheadAreNotReadAgainAndAMissingOneIsTriedAtItsUse) {
  static const rig::Bytes File = Picture("P.png");
  static std::vector<UINT16> Reads;
  static bool HasLate = false;
  static IMAGE_PACKAGE_PROTOCOL Images{.ReadImage = [](const EFI_GUID*, UINT16 Id, const UINT8** Data, UINTN* Size) {
    Reads.push_back(Id);
    if (Id == 602 && !HasLate)
      return EFI_NOT_FOUND;
    *Data = File.data();
    *Size = File.size();
    return EFI_SUCCESS;
  }};
  rig::Install(&Images);

  const UINT16 Ahead[] = {601, 602, 601};
  DecodeImagesAhead(kOneGuid, Ahead);
  EXPECT_EQ(Reads, (std::vector<UINT16>{601, 602}));
  const raster::Bitmap* Early = GetImageByReference(kOneGuid, 601);
  ASSERT_NE(Early, nullptr);
  EXPECT_EQ(Early->Width(), 101);
  HasLate = true;
  EXPECT_NE(GetImageByReference(kOneGuid, 602), nullptr);
  EXPECT_EQ(Reads, (std::vector<UINT16>{601, 602, 602}));
}

TEST(ImageCache, ReplacingPixelsLeavesNoBorrowerWithAFreedPicture) {
  const raster::Pixel Pixels[] = {0xFF000001, 0xFF000002};
  const raster::Bitmap* Borrowed = RegisterPixelImage(Pixels, 2, 1, kOneGuid);
  EXPECT_EQ(Borrowed->Row(0)[1], 0xFF000002);

  RegisterPixelImage(Pixels, 3, 1, kOneGuid);
  EXPECT_EQ(GetImageByReference(kOneGuid, 0), Borrowed);
  EXPECT_EQ(Borrowed->Width(), 3);
  EXPECT_EQ(Borrowed->Row(0)[0], 0u) << "too few pixels leave it transparent";
}

}  // namespace
