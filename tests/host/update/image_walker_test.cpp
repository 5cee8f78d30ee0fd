/*
 * Builds firmware images in memory and checks which of them yield their PE32 section and which are
 * given up. The helpers nest from the inside out: a section goes into a driver file, the file into
 * a volume, and a volume may go back into a section of an outer file. Both tables run through
 * Find, which makes a new walker for each image, so that no case leaves walker state behind for
 * the next.
 */
#include "update/image/image_walker.h"

#include <gtest/gtest.h>

#include "tests/host/rig/firmware.h"
#include "tests/host/rig/firmware_image.h"

using namespace rig::image;
using rig::Bytes;

namespace {

constexpr EFI_GUID kWanted{1};
constexpr EFI_GUID kUnlistedGuid{2};
const Bytes kCode{'M', 'Z', 1};
const Bytes kCodeSection = Section(EFI_SECTION_PE32, kCode);

Bytes Holding(const Bytes& Sections) {
  return FirmwareVolume(File(kWanted, EFI_FV_FILETYPE_DRIVER, Sections));
}

Bytes Around(const Bytes& Sections) {
  return FirmwareVolume(File({}, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE, Sections));
}

Bytes Nested(const Bytes& Volume) {
  return Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, Volume);
}

// Overwrites in place and never grows the data, so Offset plus the length of With must stay within
// it.
Bytes Patched(Bytes Data, UINTN Offset, const Bytes& With) {
  std::copy(With.begin(), With.end(), Data.begin() + Offset);
  return Data;
}

std::optional<Bytes> Find(const Bytes& Image, const EFI_GUID& Name = kWanted) {
  rig::InstallSectionDecoders();
  ImageWalker Walker;
  const auto Content = Walker.FindSectionInFile(Image, Name, EFI_SECTION_PE32);
  // The bytes are copied out while the walker still lives, so the result does not depend on its
  // lifetime.
  return Content ? std::optional(Bytes(Content->begin(), Content->end())) : std::nullopt;
}

TEST(ImageWalker, FindsTheTextConsoleDriverInThePlatformsOwnImage) {
  const auto Driver =
      Find(rig::ReadHostFile("/usr/share/OVMF/OVMF_CODE_4M.fd"), "408EDCEC-CF6D-477C-A5A8-B4844E3DE281"_guid);
  ASSERT_TRUE(Driver);
  EXPECT_EQ(Bytes(Driver->begin(), Driver->begin() + 2), Bytes({'M', 'Z'}));
}

TEST(ImageWalker, FindsASectionHoweverItIsWrapped) {
  const Bytes Plain = Holding(kCodeSection);
  const std::pair<const char*, Bytes> Cases[] = {
      {"behind padding", Bytes(8192, 0xFF) + Plain},
      {"in a large file", FirmwareVolume(File({}, 2, {}) + File(kWanted, EFI_FV_FILETYPE_DRIVER, kCodeSection, true))},
      {"extended", Holding(Section(EFI_SECTION_RAW, {1}, true) + Section(EFI_SECTION_PE32, kCode, true))},
      {"not compressed", Holding(Compressed(0, kCodeSection))},
      {"standard compression", Holding(Compressed(1, kCodeSection))},
      {"LZMA twice", Around(GuidDefined(kLzmaSectionGuid, Lzma(Compressed(2, Lzma(Nested(Plain))))))},
      {"after a miss", Holding(GuidDefined(kLzmaSectionGuid, Lzma(Section(EFI_SECTION_RAW, {1}))) + kCodeSection)},
      {"in a file's second volume", Around(Nested(FirmwareVolume({})) + Nested(Plain))},
  };
  for (const auto& [Name, Image] : Cases)
    EXPECT_EQ(Find(Image), kCode) << Name;
}

TEST(ImageWalker, GivesUpOnMalformedImagesWithinItsBounds) {
  // Aborts the whole run if the walker ever calls the protocol under the GUID that the image
  // names.
  static EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL Trap{[](auto...) -> EFI_STATUS { std::abort(); }};
  rig::Install(&Trap, nullptr, kUnlistedGuid);
  const Bytes Plain = Holding(kCodeSection);
  Bytes Deep = kCodeSection;
  for (int Level = 0; Level < 1000; ++Level)
    Deep = Compressed(0, Deep);
  // An LZMA header keeps the unpacked size in the eight bytes from offset 5, lowest first. 0x0F at
  // offset 8 therefore claims at least 0x0F000000 bytes, 240 MiB, for a few bytes of data.
  const Bytes Bomb = Patched(Lzma(kCodeSection), 8, {0x0F});
  // The volume header takes 72 bytes and a file header 24. The volume's length is at 32, the
  // file's size at 72 + 20 = 92 and the section's at 72 + 24 = 96. In so small an image each is
  // below 256, so patching one byte sets it.
  const std::pair<const char*, Bytes> Cases[] = {
      {"cut short", Bytes(Plain.begin(), Plain.end() - 2)},
      {"volume of no length", Patched(Plain, 32, {0})},
      {"file of no size", Patched(Plain, 72 + 20, {0})},
      {"section of no size", Holding(Bytes(4) + kCodeSection)},
      {"section after erased space", Holding(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 0, 0} + kCodeSection)},
      {"section past its file", Patched(Plain, 72 + 24, {0x80})},
      {"raw file", FirmwareVolume(File(kWanted, EFI_FV_FILETYPE_RAW, kCodeSection))},
      {"too deep", Holding(Deep)},
      {"huge when unpacked", Holding(Compressed(2, Bomb) + GuidDefined(kLzmaSectionGuid, Bomb))},
      {"a protocol of the image's choice", Holding(GuidDefined(kUnlistedGuid, kCodeSection))},
  };
  for (const auto& [Name, Image] : Cases)
    EXPECT_FALSE(Find(Image)) << Name;
  // One MiB is far below the 240 that the bomb claims, so a walker that allocates the claimed size
  // fails here.
  EXPECT_LT(rig::PeakPoolBytes(), 1u << 20);
}

}  // namespace
