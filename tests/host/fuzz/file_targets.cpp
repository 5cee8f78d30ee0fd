// Files from the flash and from USB drives.

#include "engine/image/bmp.h"
#include "engine/image/jpeg.h"
#include "platform/protocols/flash.h"
#include "tests/host/fuzz/targets.h"
#include "tests/host/rig/firmware_image.h"
#include "tests/host/rig/pool.h"
#include "toolkit/images/image_decoders.h"
#include "update/image/image_walker.h"

namespace {

// Larger pictures only take longer.
constexpr int kLargestSide = 256;

void RunPictures(ByteSpan Input) {
  rig::LimitPoolAllocations(kLargestSide * kLargestSide * sizeof(UINT32));
  for (const auto Decode : {BmpToBlt, JpegToBlt}) {
    BLT_IMAGE Image;
    Decode(Input, Image);
  }
  // Both smaller and larger than most pictures, so that each reduction is taken.
  for (const IMAGE_SIZE Size : {IMAGE_SIZE{7, 5}, IMAGE_SIZE{90, 40}}) {
    for (const auto Decode : {BmpToBltScaled, JpegToBltScaled}) {
      BLT_IMAGE Image;
      Decode(Input, Size, Image);
    }
  }
  DecodeImage(Input, kLargestSide);
}

std::vector<rig::Bytes> PictureSeeds() {
  std::vector<rig::Bytes> Seeds;
  // Beside the kinds that decode, those that the decoders refuse, so that the search starts from their headers too.
  for (const char* Name : {"1.bmp", "P4.bmp", "P.bmp", "420.jpg", "444.jpg", "restarts.jpg", "RGBA.png",
                           "P-transparent.png", "progressive.jpg", "arithmetic.jpg", "16-bit-tables.jpg", "cmyk.jpg",
                           "RLE8.bmp", "RLE4.bmp", "bit-fields.bmp", "V5.bmp"})
    Seeds.push_back(rig::ReadGeneratedFile(std::string("pictures/") + Name));
  return Seeds;
}

void RunImage(ByteSpan Input) {
  rig::InstallSectionDecoders();
  ImageWalker().FindSectionInFile(Input, kFlashDriverFileGuid, EFI_SECTION_PE32);
  VolumesAreWhole(Input);
}

std::vector<rig::Bytes> ImageSeeds() {
  using namespace rig::image;
  const rig::Bytes Inner =
      FirmwareVolume(File(kFlashDriverFileGuid, EFI_FV_FILETYPE_DRIVER, Section(EFI_SECTION_PE32, {1})));
  const rig::Bytes Nested = Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, Inner);
  std::vector<rig::Bytes> Seeds;
  for (const rig::Bytes& Sections :
       {Nested, Compressed(0, Nested), Compressed(2, Lzma(Nested)), GuidDefined(kLzmaSectionGuid, Lzma(Nested))})
    Seeds.push_back(FirmwareVolume(File({}, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE, Sections)));
  return Seeds;
}

}  // namespace

const FUZZ_TARGET kPicturesTarget{"pictures", RunPictures, PictureSeeds};
const FUZZ_TARGET kImageTarget{"image", RunImage, ImageSeeds};
