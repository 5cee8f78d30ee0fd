/*
 * Runs the flash driver against a model of the chip that judges its contents after every erase and
 * program. The driver's memory accesses go through the rig to gChip and on to FlashChip::Access,
 * which plays the chip's commands and calls Changed when bytes may have changed. Volume and
 * UpdateFile make what is on the chip and what is to be written. A test needs StartDriverOn before
 * it uses the driver, and its chip must live as long as the driver is used.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "board/flash/flash_driver.h"
#include "board/loader/loader.h"
#include "build_settings.h"
#include "platform/protocols/flash.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/firmware_image.h"
#include "tests/host/rig/hardware.h"

namespace {

constexpr UINTN kBlockSize = 4096;
constexpr UINTN kUsedBlocks = 40;
constexpr UINTN kUpdateHeaderSize = 2048;
constexpr UINTN kCrcOffset = 30;
constexpr UINTN kModelOffset = 34;
constexpr char kSignature[] = "_FVH";

// The seed makes volumes differ: at offset 4096 the byte is 3 for seed 3 and 5 for seed 5. The
// header is copied over the pattern afterwards, and ResizeVolume comes last because it fits that
// header to the full size.
std::vector<UINT8> Volume(UINT8 Seed) {
  std::vector<UINT8> Bytes(board::kBoardVolumeSize, 0xFF);
  // Most of a volume is unused, and erased.
  for (UINTN Offset = 0; Offset < kUsedBlocks * kBlockSize; ++Offset)
    Bytes[Offset] = static_cast<UINT8>(Offset * Seed / kBlockSize + Offset);
  const std::vector<UINT8> Header = rig::image::FirmwareVolume({});
  std::copy_n(Header.begin(), kVolumeHeaderLength, Bytes.begin());
  rig::image::ResizeVolume(Bytes, Bytes.size());
  return Bytes;
}

std::vector<UINT8> UpdateFile(const std::vector<UINT8>& Volume) {
  std::vector<UINT8> File(kUpdateHeaderSize);
  const UPDATE_CAPSULE_HEADER Header{.CapsuleGuid = UPDATE_CAPSULE_HEADER::kGuid,
                                     .HeaderSize = kUpdateHeaderSize,
                                     .CapsuleImageSize = static_cast<UINT32>(kUpdateHeaderSize + Volume.size()),
                                     .ImageOffset = kUpdateHeaderSize};
  std::memcpy(File.data(), &Header, sizeof(Header));
  std::memcpy(&File[kModelOffset], kBoardName, sizeof(kBoardName));
  File.insert(File.end(), Volume.begin(), Volume.end());
  UINT32 Crc = 0;
  // The checksum covers the file from the model name at 34 to the end, so the name and the volume
  // must be in place by now. Its own four bytes, 30 to 33, lie just before that range.
  gBS->CalculateCrc32(&File[kModelOffset], File.size() - kModelOffset, &Crc);
  std::memcpy(&File[kCrcOffset], &Crc, sizeof(Crc));
  return File;
}

enum COMMAND : UINT8 { ProgramByte = 0x10, EraseBlock = 0x20, Confirm = 0xD0, ReadArray = 0xFF };

// The board volume's part of a chip with the Intel command set. The power may fail after any erase or program, and the
// loader then trusts the volume only when its signature is there.
struct FlashChip {
  // Before and After are the whole old and new volume, the two states in which a signature may be
  // present.
  std::vector<UINT8> Bytes, Before, After;
  UINT64 StuckBlock = ~UINT64{0};  // takes no programs
  // The first write of a command that takes two, or 0 when none is waiting.
  UINT8 Pending = 0;
  bool ShowsStatus = false;
  UINTN TrustedHalfWritten = 0;

  bool Signed() const { return std::memcmp(&Bytes[kVolumeSignatureOffset], kSignature, kVolumeSignatureSize) == 0; }

  // Called after each erase and program, since the power may fail at any of them. A signed volume
  // that equals neither the old nor the new one would be started although it is incomplete.
  void Changed() {
    ShowsStatus = true;
    if (Signed() && Bytes != Before && Bytes != After)
      ++TrustedHalfWritten;
  }

  std::optional<UINT64> Access(const rig::HARDWARE_ACCESS& Access) {
    // An address below the volume wraps around to a huge offset, so the one comparison below turns
    // away both sides.
    const UINT64 Offset = Access.Address - board::kBoardVolumeAddress;
    if (Access.Where != rig::Space::Memory || Offset >= Bytes.size())
      return std::nullopt;
    // After an erase or a program, reads give the status instead of the bytes until ReadArray is
    // written. Near the end of the volume fewer than eight bytes are copied and the rest of the
    // value stays zero.
    if (!Access.Write) {
      UINT64 Value = 0;
      std::memcpy(&Value, &Bytes[Offset], std::min<UINT64>(sizeof(Value), Bytes.size() - Offset));
      return ShowsStatus ? 0x80 : Value;
    }
    const auto Value = static_cast<UINT8>(Access.Value);
    // Cleared by the next write, whatever it is. An erase that is not confirmed is thus dropped,
    // and the write is taken as a new command.
    const UINT8 Command = std::exchange(Pending, 0);
    if (Command == ProgramByte) {
      // A program can only clear bits: 0x3C written over 0xF0 leaves 0x30. Setting them again
      // takes an erase. The stuck block drops the program, but the status looks the same.
      if (Offset / kBlockSize != StuckBlock)
        Bytes[Offset] &= Value;
      Changed();
    } else if (Command == EraseBlock && Value == Confirm) {
      // Any address in a block erases all of it: offset 5000 clears 4096 to 8191.
      std::fill_n(&Bytes[Offset / kBlockSize * kBlockSize], kBlockSize, 0xFF);
      Changed();
    } else if (Value == ProgramByte || Value == EraseBlock) {
      Pending = Value;
    } else if (Value == ReadArray) {
      ShowsStatus = false;
    }
    return UINT64{0};
  }
};

// The attached device captures nothing and finds the chip through this pointer.
FlashChip* gChip;

FLASH_PROTOCOL& StartDriverOn(FlashChip& Chip) {
  gChip = &Chip;
  rig::AttachDevice([](const rig::HARDWARE_ACCESS& Access) { return gChip->Access(Access); });
  EXPECT_EQ(board::StartFlashDriver(), EFI_SUCCESS);
  return *LocateProtocol<FLASH_PROTOCOL>();
}

}  // namespace

TEST(FlashDriver, AtNoMomentDoesTheChipHoldASignedVolumeThatIsHalfWritten) {
  struct ROW {
    const char* Case;
    UINT8 OldSeed;
  } const kRows[] = {{"an older volume", 3}, {"the same volume", 5}};
  FlashChip Chip;
  FLASH_PROTOCOL& Driver = StartDriverOn(Chip);
  const std::vector<UINT8> New = Volume(5);
  const std::vector<UINT8> File = UpdateFile(New);
  for (const ROW& Row : kRows) {
    // Assigned in place, because gChip points to this object and the driver is started once. It
    // also sets the count and the command state back. In the second case old and new are equal,
    // and still no partly written state may carry the signature.
    Chip = {.Bytes = Volume(Row.OldSeed), .Before = Volume(Row.OldSeed), .After = New};
    EXPECT_EQ(Driver.Flash(
                  File.data(), [] {}, 0x10),
              0)
        << Row.Case;
    EXPECT_EQ(Chip.Bytes, New) << Row.Case;
    EXPECT_EQ(Chip.TrustedHalfWritten, 0u) << Row.Case;
  }
}

TEST(FlashDriver, AChipThatFailsLeavesTheVolumeUnsignedForTheRecoveryCopy) {
  // Block 7 is one of the 40 filled blocks and differs between the two seeds, so the driver must
  // program it and cannot succeed.
  FlashChip Chip{.Bytes = Volume(3), .Before = Volume(3), .After = Volume(5), .StuckBlock = 7};
  FLASH_PROTOCOL& Driver = StartDriverOn(Chip);
  EXPECT_NE(Driver.Flash(
                UpdateFile(Volume(5)).data(), [] {}, 0x10),
            0);
  EXPECT_STREQ(Driver.Info->ErrorText, "The flash chip did not take the new firmware.");
  // Without the signature the loader passes over this volume, which would otherwise be started
  // with one block missing.
  EXPECT_FALSE(Chip.Signed());
  EXPECT_EQ(Chip.TrustedHalfWritten, 0u);
}

TEST(FlashDriver, RefusesAFileWhoseBoardVolumeTheLoaderWouldNotStart) {
  FlashChip Chip{.Bytes = Volume(3)};
  FLASH_PROTOCOL& Driver = StartDriverOn(Chip);
  // The undamaged file must pass first, so that the refusals below are due to the damage.
  EXPECT_EQ(Driver.Check(
                UpdateFile(Volume(5)).data(), [] {}, 0x10),
            0);
  for (const auto& [Name, Damage] : rig::image::kVolumeDamages) {
    std::vector<UINT8> Damaged = Volume(5);
    Damage(Damaged);
    // The file's own checksum is right, as a tool that writes update files makes it.
    const std::vector<UINT8> File = UpdateFile(Damaged);
    EXPECT_NE(Driver.Check(
                  File.data(), [] {}, 0x10),
              0)
        << Name;
    EXPECT_STREQ(Driver.Info->ErrorText, "The loader would not start the file's board volume.") << Name;
    // Flash is called although Check refused: it has to refuse by itself, before it erases
    // anything.
    EXPECT_NE(Driver.Flash(
                  File.data(), [] {}, 0x10),
              0)
        << Name;
    EXPECT_EQ(Chip.Bytes, Volume(3)) << Name;
  }
}
