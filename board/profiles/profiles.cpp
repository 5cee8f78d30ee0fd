#include "board/profiles/profiles.h"

#include <array>

#include "build_settings.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/hardware.h"
#include "platform/memory.h"
#include "platform/protocols/board_helper.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/fan_variables.h"
#include "platform/protocols/setup_variable.h"
#include "platform/uefi/services.h"

// A file is the signature, the board's name with its terminator, the processor family, the values of the variables
// below, and the CRC-32 of all that.

namespace board {
namespace {

constexpr UINT32 kSignature = 0x4F4D4351;  // "QCMO"

const BOARD_HELPER_PROTOCOL* gHelper;
std::vector<UINT8> gSavedProfile;

// Setup's own buffer, so that it holds the edits and takes new ones.
MutableByteSpan EditedValue(const CHAR16* Name, const EFI_GUID& Guid) {
  void* Data = nullptr;
  UINTN Size = 0;
  gHelper->BoardFindVariable(Name, &Guid, &Data, &Size);
  return {static_cast<UINT8*>(Data), Size};
}

std::array<MutableByteSpan, 2> ProfileVariables() {
  return {EditedValue(kOverclockVariableName, kOverclockVariableGuid),
          EditedValue(kBreezeVariableName, kSetupVariableGuid)};
}

UINT32 ProcessorFamily() {
  constexpr UINT32 kVersionLeaf = 1;
  const UINT32 Version = Cpuid(kVersionLeaf).Eax;
  const UINT32 Base = Version >> 8 & 0xF;
  const UINT32 Extension = Version >> 20 & 0xFF;
  return Base + Extension;
}

UINT32 ChecksumOf(ByteSpan Bytes) {
  UINT32 Checksum = 0;
  gBS->CalculateCrc32(Bytes.data(), Bytes.size(), &Checksum);
  return Checksum;
}

std::vector<UINT8> MakeProfile() {
  ByteWriter File;
  File.U32(kSignature).Write(kBoardName).U32(ProcessorFamily());
  for (const MutableByteSpan Value : ProfileVariables())
    File.Bytes(Value);
  return File.U32(ChecksumOf(File.Span())).Take();
}

PROFILE_RESULT LoadProfile(ByteSpan File) {
  if (File.size() <= sizeof(UINT32))
    return PROFILE_RESULT::Damaged;
  const ByteSpan Body = File.first(File.size() - sizeof(UINT32));
  ByteReader Reader(Body);
  if (ByteReader(File.last(sizeof(UINT32))).U32() != ChecksumOf(Body) || Reader.U32() != kSignature)
    return PROFILE_RESULT::Damaged;
  if (Reader.AsciiString() != kBoardName)
    return PROFILE_RESULT::OtherPlatform;
  if (Reader.U32() != ProcessorFamily())
    return PROFILE_RESULT::OtherProcessor;

  const auto Variables = ProfileVariables();
  UINTN Size = 0;
  for (const MutableByteSpan Value : Variables)
    Size += Value.size();
  if (Reader.Remaining() != Size)  // from a firmware that lays the settings out differently
    return PROFILE_RESULT::OtherPlatform;
  for (const MutableByteSpan Value : Variables) {
    for (UINT8& Byte : Value)
      Byte = Reader.U8();
  }
  return PROFILE_RESULT::Loaded;
}

PROFILE_RESULT OnProfileOperation(PROFILE_OPERATION Operation, UINTN* Size, void** Buffer) {
  if (Operation == PROFILE_OPERATION::Load) {
    const PoolPtr<UINT8> File(static_cast<UINT8*>(*Buffer));
    return LoadProfile({File.get(), *Size});
  }
  gSavedProfile = MakeProfile();
  *Size = gSavedProfile.size();
  *Buffer = gSavedProfile.data();
  return {};
}

}  // namespace

EFI_STATUS OpenProfilePage() {
  gHelper = LocateProtocol<BOARD_HELPER_PROTOCOL>();
  return gHelper ? gHelper->RunOcProfilePage(OnProfileOperation) : EFI_NOT_READY;
}

}  // namespace board
