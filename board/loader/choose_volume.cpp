#include "board/debug_log/debug_log.h"
#include "board/loader/loader.h"
#include "platform/byte_reader.h"
#include "platform/uefi/firmware_volume.h"

namespace board {
namespace {

constexpr UINT32 kVolumeSignature = 0x4856465F;  // "_FVH"
constexpr UINTN kLengthOffset = 32;
constexpr UINTN kHeaderLengthOffset = 48;
constexpr UINT16 kHeaderLength = 0x48;

// Its header sums to zero in 16-bit words.
bool HasSoundHeader(ByteSpan Volume) {
  ByteReader Reader(Volume);
  Reader.Seek(kLengthOffset);
  const UINT64 Length = Reader.U64();
  const UINT32 Signature = Reader.U32();
  Reader.Seek(kHeaderLengthOffset);
  const UINT16 HeaderLength = Reader.U16();
  if (!Reader.Ok() || Length != Volume.size() || Signature != kVolumeSignature || HeaderLength != kHeaderLength)
    return false;
  UINT16 Sum = 0;
  for (ByteReader Header(Volume.first(HeaderLength)); !Header.AtEnd();)
    Sum += Header.U16();
  return Sum == 0;
}

// The volume at the start of OVMF's code, as long as its header says; nothing without a volume there.
ByteSpan CodeVolume(ByteSpan Flash) {
  const ByteSpan Code = Flash.subspan(std::min(Flash.size(), kBoardVolumeSize + kVariableStoreSize));
  ByteReader Reader(Code);
  Reader.Seek(kLengthOffset);
  const UINT64 Length = Reader.U64();
  const UINT32 Signature = Reader.U32();
  if (!Reader.Ok() || Signature != kVolumeSignature || Length > Code.size())
    return {};
  return Code.first(Length);
}

std::optional<ByteSpan> FindRecoveryCopy(ImageWalker& Walker, ByteSpan Flash, const SHA256_DIGEST& Digest) {
  const ByteSpan Code = CodeVolume(Flash);
  const std::optional<ByteSpan> Copy =
      Code.empty() ? std::nullopt : Walker.FindSectionInFile(Code, kRecoveryCopyFile, EFI_SECTION_RAW);
  if (!Copy && !Code.empty() && Walker.FindFfsFileInImage(Code, kRecoveryCopyFile)) {
    Log(u"board: the recovery copy in OVMF's code volume is damaged: its packed volume cannot be unpacked");
    return std::nullopt;
  }
  if (!Copy) {
    Log(u"board: OVMF's code volume holds no recovery copy");
    return std::nullopt;
  }
  if (Sha256(*Copy) != Digest) {
    Log(u"board: the recovery copy is not the one that was built, so it does not start");
    return std::nullopt;
  }
  if (!HasSoundHeader(*Copy)) {
    Log(u"board: the recovery copy's volume header is not sound");
    return std::nullopt;
  }
  return Copy;
}

}  // namespace

std::optional<CHOSEN_VOLUME> ChooseVolume(ImageWalker& Walker, ByteSpan Flash, const SHA256_DIGEST& CopyDigest) {
  if (const ByteSpan Volume = Flash.first(std::min(Flash.size(), kBoardVolumeSize)); HasSoundHeader(Volume))
    return CHOSEN_VOLUME{Volume, false};
  Log(u"board: the board volume is half-written, so its recovery copy starts");
  if (const std::optional<ByteSpan> Copy = FindRecoveryCopy(Walker, Flash, CopyDigest))
    return CHOSEN_VOLUME{*Copy, true};
  return std::nullopt;
}

}  // namespace board
