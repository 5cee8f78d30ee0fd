/*
 * Picks the volume that the loader starts. The board volume wins whenever its header is sound;
 * otherwise the recovery copy is taken from OVMF's code volume, but only after its digest and then
 * its own header have been checked. Each way to fail has its own log line, and the caller gets
 * nothing.
 */
#include "board/debug_log/debug_log.h"
#include "board/loader/loader.h"
#include "platform/byte_reader.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/volume_header.h"

namespace board {
namespace {

// The volume at the start of OVMF's code, as long as its header says; nothing without a volume there.
ByteSpan CodeVolume(ByteSpan Flash) {
  // The code starts at 0x484000 in the chip. The min makes a shorter span give an empty volume,
  // since subspan must not start past the end.
  const ByteSpan Code = Flash.subspan(std::min(Flash.size(), kBoardVolumeSize + kVariableStoreSize));
  ByteReader Reader(Code);
  Reader.Seek(kVolumeLengthOffset);
  const UINT64 Length = Reader.U64();
  const UINT32 Signature = Reader.U32();
  // The length comes from the flash, so it is compared with what is there before first() relies on
  // it.
  if (!Reader.Ok() || Signature != kVolumeSignature || Length > Code.size())
    return {};
  return Code.first(Length);
}

std::optional<ByteSpan> FindRecoveryCopy(ImageWalker& Walker, ByteSpan Flash, const SHA256_DIGEST& Digest) {
  const ByteSpan Code = CodeVolume(Flash);
  const std::optional<ByteSpan> Copy =
      Code.empty() ? std::nullopt : Walker.FindSectionInFile(Code, kRecoveryCopyFile, EFI_SECTION_RAW);
  // Only the log line depends on this second search: it tells a file that cannot be unpacked from
  // one that is absent.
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
  if (!IsWholeVolume(*Copy)) {
    Log(u"board: the recovery copy's volume header is not sound");
    return std::nullopt;
  }
  return Copy;
}

}  // namespace

std::optional<CHOSEN_VOLUME> ChooseVolume(ImageWalker& Walker, ByteSpan Flash, const SHA256_DIGEST& CopyDigest) {
  if (const ByteSpan Volume = Flash.first(std::min(Flash.size(), kBoardVolumeSize)); IsWholeVolume(Volume))
    return CHOSEN_VOLUME{Volume, false};
  Log(u"board: the board volume is half-written, so its recovery copy starts");
  if (const std::optional<ByteSpan> Copy = FindRecoveryCopy(Walker, Flash, CopyDigest))
    return CHOSEN_VOLUME{*Copy, true};
  return std::nullopt;
}

}  // namespace board
