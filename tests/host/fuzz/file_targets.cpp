// Files from the flash and from USB drives.

#include "engine/image/bmp.h"
#include "engine/image/jpeg.h"
#include "tests/host/fuzz/targets.h"
#include "tests/host/rig/pool.h"
#include "toolkit/images/image_decoders.h"

namespace {

// Larger pictures only take longer.
constexpr int kLargestSide = 256;

void RunPictures(ByteSpan Input) {
  rig::LimitPoolAllocations(kLargestSide * kLargestSide * sizeof(UINT32));
  for (const auto Decode : {BmpToBlt, JpegToBlt}) {
    BLT_IMAGE Image;
    Decode(Input, Image);
  }
  DecodeImage(Input, kLargestSide);
}

std::vector<rig::Bytes> PictureSeeds() {
  std::vector<rig::Bytes> Seeds;
  for (const char* Name :
       {"1.bmp", "P4.bmp", "P.bmp", "420.jpg", "444.jpg", "restarts.jpg", "RGBA.png", "P-transparent.png"})
    Seeds.push_back(rig::ReadGeneratedFile(std::string("pictures/") + Name));
  return Seeds;
}

}  // namespace

const FUZZ_TARGET kPicturesTarget{"pictures", RunPictures, PictureSeeds};
