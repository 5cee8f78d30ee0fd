#include "board/drives/simulated_drive.h"

#include <algorithm>
#include <vector>

#include "board/drives/drives.h"
#include "engine/support/print.h"
#include "engine/support/variables.h"
#include "platform/uefi/disk_info.h"

namespace board {
namespace {

// As on a real drive, only a power cycle gives new tries.
constexpr UINTN kMaxFailedTries = 5;

std::vector<SimulatedDrive*> gSimulatedDrives;

// FNV-1a, which merely keeps the password from being read out of the flash at a glance.
UINT64 DigestOf(std::string_view Password) {
  UINT64 Digest = 0xCBF29CE484222325;
  for (const CHAR8 Character : Password)
    Digest = (Digest ^ static_cast<UINT8>(Character)) * 0x100000001B3;
  return Digest | 1;
}

}  // namespace

SimulatedDrive::SimulatedDrive(EFI_HANDLE Disk, UINT16 Port, std::u16string Name)
    : DRIVE_SECURITY_PROTOCOL{},
      mName(std::move(Name)),
      mVariableName(FormatText(u"DriveSecurity%d", Port)),
      mBlocks(HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Disk)),
      mRealBlocks(*mBlocks),
      mDigests(
          ReadVariable<PASSWORD_DIGESTS>(mVariableName.c_str(), kSimulatedDrivesGuid).value_or(PASSWORD_DIGESTS{})),
      mLocked(mDigests.User != 0) {
  Bus = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(Disk) ? DRIVE_BUS::Ide : DRIVE_BUS::Other;
  mName.copy(Model, std::size(Model));

  GetSecurityStatus = [](Self* This, UINT16* Status) {
    *Status = From(This).SecurityStatus();
    return EFI_SUCCESS;
  };
  GetPasswordFlags = [](Self* This, UINT32* Flags) {
    const PASSWORD_DIGESTS& Digests = From(This).mDigests;
    *Flags = (Digests.User ? kDriveUserPasswordSet : 0U) | (Digests.Master ? kDriveMasterPasswordSet : 0U);
    return EFI_SUCCESS;
  };
  SetPassword = [](Self* This, BOOLEAN Master, const CHAR8* Password, UINT16) {
    return From(This).StorePassword(Master, DigestOf(Password));
  };
  Unlock = [](Self* This, BOOLEAN Master, const CHAR8* Password) {
    const EFI_STATUS Status = From(This).CheckPassword(Master, Password);
    From(This).mLocked &= EFI_ERROR(Status);
    return Status;
  };
  // Either password switches the security off.
  DisablePassword = [](Self* This, BOOLEAN Master, const CHAR8* Password) {
    const EFI_STATUS Status = From(This).CheckPassword(Master, Password);
    return EFI_ERROR(Status) ? Status : From(This).StorePassword(false, 0);
  };
  Freeze = [](Self* This) {
    From(This).mFrozen = !From(This).mLocked;
    return From(This).mFrozen ? EFI_SUCCESS : EFI_ACCESS_DENIED;
  };
  InterceptBlockIo();
}

SimulatedDrive* SimulatedDrive::Of(EFI_HANDLE Disk) {
  const auto* Security = HandleProtocol<DRIVE_SECURITY_PROTOCOL>(Disk);
  const auto Found = std::find(gSimulatedDrives.begin(), gSimulatedDrives.end(), Security);
  return Found != gSimulatedDrives.end() ? *Found : nullptr;
}

SimulatedDrive& SimulatedDrive::Behind(const EFI_BLOCK_IO_PROTOCOL* Blocks) {
  return **std::find_if(gSimulatedDrives.rbegin(), gSimulatedDrives.rend(),
                        [Blocks](const SimulatedDrive* Drive) { return Drive->mBlocks == Blocks; });
}

void SimulatedDrive::InterceptBlockIo() {
  gSimulatedDrives.push_back(this);
  mBlocks->ReadBlocks = [](EFI_BLOCK_IO_PROTOCOL* This, UINT32 Media, EFI_LBA Block, UINTN Size, void* Buffer) {
    const SimulatedDrive& Drive = Behind(This);
    return Drive.IsReadable() ? Drive.mRealBlocks.ReadBlocks(This, Media, Block, Size, Buffer) : EFI_DEVICE_ERROR;
  };
  mBlocks->WriteBlocks = [](EFI_BLOCK_IO_PROTOCOL* This, UINT32 Media, EFI_LBA Block, UINTN Size, const void* Buffer) {
    const SimulatedDrive& Drive = Behind(This);
    return Drive.IsReadable() ? Drive.mRealBlocks.WriteBlocks(This, Media, Block, Size, Buffer) : EFI_DEVICE_ERROR;
  };
}

UINT16 SimulatedDrive::SecurityStatus() const {
  return kDriveSecuritySupported | (mDigests.User != 0 ? kDriveSecurityEnabled : 0) | (mLocked ? kDriveLocked : 0) |
         (mFrozen ? kDriveFrozen : 0) | (mFailedTries >= kMaxFailedTries ? kDriveTriesExpired : 0);
}

EFI_STATUS SimulatedDrive::CheckPassword(bool Master, const CHAR8* Password) {
  if (mFrozen || mFailedTries >= kMaxFailedTries)
    return EFI_ACCESS_DENIED;
  if (DigestOf(Password) == mDigests.Of(Master))
    return EFI_SUCCESS;
  ++mFailedTries;
  return EFI_ACCESS_DENIED;
}

EFI_STATUS SimulatedDrive::StorePassword(bool Master, UINT64 Digest) {
  if (mLocked || mFrozen)
    return EFI_ACCESS_DENIED;
  PASSWORD_DIGESTS Digests = mDigests;
  Digests.Of(Master) = Digest;
  const EFI_STATUS Status = WriteVariable(mVariableName.c_str(), kSimulatedDrivesGuid, kStoredBootVariable, Digests);
  if (!EFI_ERROR(Status))
    mDigests = Digests;
  return Status;
}

}  // namespace board
