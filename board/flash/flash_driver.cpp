#include "board/flash/flash_driver.h"

#include <cstring>

#include "board/debug_log/debug_log.h"
#include "board/loader/loader.h"
#include "build_settings.h"
#include "platform/byte_reader.h"
#include "platform/firmware_version.h"
#include "platform/hardware.h"
#include "platform/protocols/flash.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

constexpr UINTN kBlockSize = 4096;
constexpr UINT32 kBlockCount = kBoardVolumeSize / kBlockSize;
constexpr UINT32 kBlocksPerReport = 16;
constexpr UINTN kMostStatusReads = 1'000'000;

// The Intel command set of the Common Flash Interface.
enum COMMAND : UINT8 { ProgramByte = 0x10, EraseBlock = 0x20, ClearStatus = 0x50, Confirm = 0xD0, ReadArray = 0xFF };
constexpr UINT8 kStatusReady = 0x80;
constexpr UINT8 kErasedByte = 0xFF;

// An update file, as tools/flashimage/capsule.py writes it.
#pragma pack(push, 1)
struct UPDATE_FILE {
  UPDATE_CAPSULE_HEADER Capsule;
  UINT32 Crc32;  // of everything that follows
  CHAR8 Model[32];
  UINT8 Padding[1982];
  UINT8 Volume[kBoardVolumeSize];
};
#pragma pack(pop)
static_assert(offsetof(UPDATE_FILE, Volume) == 2048 && sizeof(kBoardName) <= sizeof(UPDATE_FILE::Model));

UINT32 gFlags;
UINT32 gBlocksLeft = kBlockCount;
FLASH_INFO_BLOCK gInfo{
    .VersionEnd = "", .Date = kFirmwareDate, .Flags = &gFlags, .ProgressCounter = &gBlocksLeft, .Model = kBoardName};

INT32 Fail(const CHAR8* Reason) {
  gInfo.ErrorText = Reason;
  return 1;
}

INT32 Check(const void* Image, void (*)(), UINTN) {
  const auto& File = *static_cast<const UPDATE_FILE*>(Image);
  if (ByteReader(Image, sizeof(EFI_GUID)).Guid() != UPDATE_CAPSULE_HEADER::kGuid ||
      File.Capsule.CapsuleImageSize != sizeof(File) || File.Capsule.ImageOffset != offsetof(UPDATE_FILE, Volume))
    return Fail("The file is not an update for this kind of board.");
  UINT32 Crc = 0;
  gBS->CalculateCrc32(File.Model, sizeof(File) - offsetof(UPDATE_FILE, Model), &Crc);
  if (Crc != File.Crc32)
    return Fail("The file is damaged.");
  if (std::memcmp(File.Model, kBoardName, sizeof(kBoardName)) != 0)
    return Fail("The file is for another board.");
  // Flashed, such a volume would leave the board in its recovery copy until another file is flashed.
  return IsWholeVolume(File.Volume) ? 0 : Fail("The loader would not start the file's board volume.");
}

bool BlockHolds(UINTN Address, ByteSpan Content) {
  for (ByteReader Reader(Content); !Reader.AtEnd(); Address += sizeof(UINT32)) {
    if (MmioRead32(Address) != Reader.U32())
      return false;
  }
  return true;
}

// A failure shows when the block is read back.
void RunCommand(UINTN Address, COMMAND Command, UINT8 Operand) {
  MmioWrite8(Address, Command);
  MmioWrite8(Address, Operand);
  for (UINTN Reads = 0; Reads < kMostStatusReads && !(MmioRead8(Address) & kStatusReady);)
    ++Reads;
}

void ProgramBytes(UINTN Address, ByteSpan Content) {
  for (UINTN Offset = 0; Offset < Content.size(); ++Offset) {
    if (Content[Offset] != kErasedByte)
      RunCommand(Address + Offset, ProgramByte, Content[Offset]);
  }
}

// The variable store is on the same chip, and cannot be read while that takes commands.
class CommandMode {
 public:
  explicit CommandMode(UINTN Address) : mAddress(Address) {}
  ~CommandMode() {
    MmioWrite8(mAddress, ClearStatus);
    MmioWrite8(mAddress, ReadArray);
  }

 private:
  const RaisedTpl mExclusive{TPL_HIGH_LEVEL};
  UINTN mAddress;
};

void EraseOnly(UINTN Address) {
  const CommandMode Commands(Address);
  RunCommand(Address, EraseBlock, Confirm);
}

void WriteBlock(UINTN Address, ByteSpan Content) {
  const CommandMode Commands(Address);
  RunCommand(Address, EraseBlock, Confirm);
  ProgramBytes(Address, Content);
}

// The signature goes in last, so that a header that has it is whole, and so is the rest of the volume.
void WriteHeaderBlock(ByteSpan Content) {
  UINT8 Unsigned[kBlockSize];
  std::memcpy(Unsigned, Content.data(), sizeof(Unsigned));
  std::memset(Unsigned + kVolumeSignatureOffset, kErasedByte, kVolumeSignatureSize);
  WriteBlock(kBoardVolumeAddress, ByteSpan(Unsigned));
  const CommandMode Commands(kBoardVolumeAddress);
  ProgramBytes(kBoardVolumeAddress + kVolumeSignatureOffset,
               Content.subspan(kVolumeSignatureOffset, kVolumeSignatureSize));
}

// Until the header block is written again, the loader takes the volume for half-written and starts the recovery
// copy, so a power failure at any point leaves a machine that starts.
INT32 Flash(const void* Image, void (*Progress)(), UINTN Mode) {
  if (const INT32 Refusal = Check(Image, Progress, Mode))
    return Refusal;
  const ByteSpan Volume = static_cast<const UPDATE_FILE*>(Image)->Volume;
  EraseOnly(kBoardVolumeAddress);
  for (gBlocksLeft = kBlockCount; gBlocksLeft > 0;) {
    // Block 0, the header, comes last.
    const UINTN Offset = (kBlockCount - gBlocksLeft + 1) % kBlockCount * kBlockSize;
    const ByteSpan Content = Volume.subspan(Offset, kBlockSize);
    if (!BlockHolds(kBoardVolumeAddress + Offset, Content)) {
      if (Offset == 0)
        WriteHeaderBlock(Content);
      else
        WriteBlock(kBoardVolumeAddress + Offset, Content);
      if (!BlockHolds(kBoardVolumeAddress + Offset, Content))
        return Fail("The flash chip did not take the new firmware.");
    }
    if (--gBlocksLeft % kBlocksPerReport == 0)
      Progress();
  }
  return 0;
}

FLASH_PROTOCOL gFlash{.Info = &gInfo, .Flash = Flash, .Check = Check};

}  // namespace

EFI_STATUS StartFlashDriver() {
  gInfo.VersionStart = GetFirmwareVersion();
  Log(u"board: flash driver of version %a", GetFirmwareVersion());
  EFI_HANDLE Handle = gImageHandle;
  return InstallProtocol(Handle, &gFlash);
}

}  // namespace board
