/*
 * Builds a whole flash image in memory and checks which volume the loader picks from it, and what
 * it logs when it picks none. The board volume comes first, then the variable store, then the code
 * volume with the packed recovery copy. A new Flash is sound; a test spoils or moves a part and
 * then calls Chosen, whose digest says which copy counts as the built one. Seeds tell the volumes
 * apart: 1 is the board's, 2 the built copy and 3 a foreign one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "board/loader/loader.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/firmware_image.h"
#include "tests/host/rig/hardware.h"

using namespace rig::image;
using rig::Bytes;

namespace {

constexpr UINTN kChecksumOffset = 50;
constexpr UINTN kHeaderSize = kVolumeHeaderLength;
constexpr UINTN kCodeOffset = board::kBoardVolumeSize + board::kVariableStoreSize;

// Overwrites in place and does not grow Data, so With must fit behind Offset.
void Put(Bytes& Data, UINTN Offset, const Bytes& With) {
  std::copy(With.begin(), With.end(), Data.begin() + Offset);
}

template <typename T>
void PutValue(Bytes& Data, UINTN Offset, T Value) {
  // Copied as bytes, because the offset need not be aligned for the type.
  std::memcpy(&Data[Offset], &Value, sizeof(Value));
}

// A volume of that size, mostly erased, whose header sums to zero, as the build makes the board volume.
Bytes SoundVolume(UINTN Size, const Bytes& Files) {
  Bytes Volume = FirmwareVolume(Files);
  ResizeVolume(Volume, Size);
  return Volume;
}

// The seed is both the file's name and its content, so volumes of different seeds differ in bytes
// and in digest.
Bytes BoardVolume(UINT8 Seed) {
  return SoundVolume(board::kBoardVolumeSize, File({Seed}, EFI_FV_FILETYPE_FREEFORM, Section(EFI_SECTION_RAW, {Seed})));
}

// The recovery copy's file, packed as the build packs it.
Bytes CopyFile(const Bytes& Volume) {
  // From the inside out: the volume in a raw section, that compressed, and the result in a section
  // that names its decoder. The loader has to undo this in reverse.
  return File(board::kRecoveryCopyFile, EFI_FV_FILETYPE_FREEFORM,
              GuidDefined(kLzmaSectionGuid, Lzma(Section(EFI_SECTION_RAW, Volume))));
}

struct Flash {
  const Bytes Board = BoardVolume(1);
  const Bytes Copy = BoardVolume(2);
  // Starts as the board volume alone. Members are initialized in the order of their declaration,
  // so Board must stay above it.
  Bytes Chip = Board;

  Flash() {
    // Growing keeps the board volume at the start and leaves the rest erased for the store and the
    // code.
    Chip.resize(board::kFlashSize, 0xFF);
    PlaceStore({});
    // Another file stands before the copy, so the loader has to look past the first one.
    PlaceCode(FirmwareVolume(File({9}, EFI_FV_FILETYPE_FREEFORM, Section(EFI_SECTION_RAW, {9})) + CopyFile(Copy)));
  }

  // The variable store is a volume too, as long as the space before OVMF's code.
  void PlaceStore(const Bytes& Files) {
    Bytes Store = FirmwareVolume(Files);
    Store.resize(board::kVariableStoreSize, 0xFF);
    // The length in the header is set after the padding, so that the volume spans its whole area
    // and the code follows right behind it.
    PutValue<UINT64>(Store, kVolumeLengthOffset, Store.size());
    Put(Chip, board::kBoardVolumeSize, Store);
  }

  void PlaceCode(Bytes Code) {
    Code.resize(board::kFlashSize - kCodeOffset, 0xFF);
    PutValue<UINT64>(Code, kVolumeLengthOffset, Code.size());
    Put(Chip, kCodeOffset, Code);
  }

  // Makes the loader give up the board volume, so that a test can see what it does with the copy.
  void EraseBoardHeader() { std::fill_n(Chip.begin(), kHeaderSize, 0xFF); }

  // What the loader starts: "board", "copy" or "nothing".
  std::string Chosen(const SHA256_DIGEST& Digest) {
    // The copy is compressed and cannot be unpacked until the decoders are there.
    rig::InstallSectionDecoders();
    ImageWalker Walker;
    const std::optional<board::CHOSEN_VOLUME> Volume = board::ChooseVolume(Walker, Chip, Digest);
    if (!Volume)
      return "nothing";
    const Bytes Started(Volume->Volume.begin(), Volume->Volume.end());
    // Checked for each volume that is chosen: the flag must be set exactly when it is not the
    // board's.
    EXPECT_EQ(Volume->IsRecoveryCopy, Started != Board);
    return Started == Board ? "board" : Started == Copy ? "copy" : "something else";
  }
  std::string Chosen() { return Chosen(Sha256(Copy)); }
};

TEST(BoardLoader, StartsTheBoardVolumeUnlessItsHeaderIsDamaged) {
  EXPECT_EQ(Flash().Chosen(), "board");
  for (const auto& [Name, Damage] : kVolumeDamages) {
    Flash Machine;
    Bytes Volume = Machine.Board;
    Damage(Volume);
    // Only the first page is written back, so a damage has to lie there to have an effect.
    Put(Machine.Chip, 0, Bytes(Volume.begin(), Volume.begin() + EFI_PAGE_SIZE));
    EXPECT_EQ(Machine.Chosen(), "copy") << Name;
  }
}

TEST(BoardLoader, StartsOnlyTheBuiltCopyFromOvmfsCodeVolume) {
  const Bytes Copy = BoardVolume(2);
  const std::pair<const char*, std::function<void(Flash&)>> Cases[] = {
      {"in the variable store",
       [&](Flash& Machine) {
         // This is the very copy that the digest names, and it is still refused: the place counts
         // as well as the content.
         Machine.PlaceStore(CopyFile(Copy));
         Machine.PlaceCode(FirmwareVolume({}));
       }},
      {"after the code volume",
       [&](Flash& Machine) {
         // Clears the code area first. A volume of one page with no files then takes its start,
         // and the copy lies in a second volume behind it, where the loader must not look.
         Machine.PlaceCode({});
         Bytes Code = FirmwareVolume({});
         Code.resize(EFI_PAGE_SIZE, 0xFF);
         Put(Machine.Chip, kCodeOffset, Code + FirmwareVolume(CopyFile(Copy)));
       }},
      {"with no code volume", [](Flash& Machine) { std::fill_n(Machine.Chip.begin() + kCodeOffset, kHeaderSize, 0); }},
      {"another copy in its place",
       [](Flash& Machine) { Machine.PlaceCode(FirmwareVolume(CopyFile(BoardVolume(3)))); }},
  };
  for (const auto& [Name, Change] : Cases) {
    Flash Machine;
    Machine.EraseBoardHeader();
    Change(Machine);
    EXPECT_EQ(Machine.Chosen(), "nothing") << Name;
  }

  // Even the built copy does not start with a damaged header.
  Flash Damaged;
  Damaged.EraseBoardHeader();
  Bytes DamagedCopy = Copy;
  // One flipped bit spoils the sum of the header. The digest passed below is that of the spoiled
  // copy, so it matches, and the header alone is the reason to refuse.
  DamagedCopy[kChecksumOffset] ^= 1;
  Damaged.PlaceCode(FirmwareVolume(CopyFile(DamagedCopy)));
  EXPECT_EQ(Damaged.Chosen(Sha256(DamagedCopy)), "nothing");

  // A fake in the store does not hide the real one.
  Flash Machine;
  Machine.EraseBoardHeader();
  Machine.PlaceStore(CopyFile(BoardVolume(3)));
  EXPECT_EQ(Machine.Chosen(), "copy");
  // Now the digest fits the fake in the store, but its place rules it out, and the real copy in
  // the code volume no longer matches.
  EXPECT_EQ(Machine.Chosen(Sha256(BoardVolume(3))), "nothing");
  EXPECT_EQ(Machine.Chosen(SHA256_DIGEST{}), "nothing");
}

// What the loader wrote to the debug console.
std::string LoaderLog() {
  constexpr UINT16 kDebugConsolePort = 0x402;
  std::string Text;
  // The rig logs every access to the hardware; the text is made of the bytes written to this one
  // port.
  for (const rig::HARDWARE_ACCESS& Access : rig::HardwareLog())
    if (Access.Where == rig::Space::Port && Access.Address == kDebugConsolePort && Access.Write)
      Text += static_cast<char>(Access.Value);
  return Text;
}

// A damaged copy is not a missing one, and the log says which check it failed.
TEST(BoardLoader, SaysWhyTheRecoveryCopyDoesNotStart) {
  const Bytes Copy = BoardVolume(2);
  Bytes Damaged = CopyFile(Copy);
  // The middle of the file lies in the compressed data, so the file is still found but does not
  // unpack to what was packed.
  Damaged[Damaged.size() / 2] ^= 0x10;
  Bytes BadHeader = Copy;
  BadHeader[kChecksumOffset] ^= 1;
  const std::tuple<const char*, Bytes, SHA256_DIGEST, const char*> Cases[] = {
      {"missing", FirmwareVolume({}), Sha256(Copy), "holds no recovery copy"},
      {"damaged", FirmwareVolume(Damaged), Sha256(Copy), "is damaged"},
      {"another", FirmwareVolume(CopyFile(BoardVolume(3))), Sha256(Copy), "is not the one that was built"},
      {"bad header", FirmwareVolume(CopyFile(BadHeader)), Sha256(BadHeader), "header is not sound"},
  };
  for (const auto& [Name, Code, Digest, Said] : Cases) {
    Flash Machine;
    Machine.EraseBoardHeader();
    Machine.PlaceCode(Code);
    // The log grows from case to case, so only what is added after this point belongs to this one.
    const UINTN Before = LoaderLog().size();
    EXPECT_EQ(Machine.Chosen(Digest), "nothing") << Name;
    const std::string Log = LoaderLog().substr(Before);
    EXPECT_THAT(Log, testing::HasSubstr(Said)) << Name;
    // Only the first case may say that there is no copy. In the others one was found and failed a
    // later check.
    EXPECT_EQ(Log.find("holds no recovery copy") != std::string::npos, std::string(Name) == "missing") << Name;
  }
}

}  // namespace
