// QEMU's disks have no ATA security and never fail, so the demo board acts both out in front of their Block I/O. The
// data on the disk is not protected.
#pragma once

#include <string>

#include "platform/protocols/drive_security.h"
#include "platform/uefi/files.h"

namespace board {

class SimulatedDrive : public DRIVE_SECURITY_PROTOCOL {
 public:
  // It comes up locked when a user password is stored for its port. It must last as long as the disk.
  SimulatedDrive(EFI_HANDLE Disk, UINT16 Port, std::u16string Name);

  // Null for any other handle.
  static SimulatedDrive* Of(EFI_HANDLE Disk);

  const std::u16string& Name() const { return mName; }
  bool IsReadable() const { return !mLocked && !NeedsRepair; }

  bool NeedsRepair = false;

 private:
  // Stands for what a real drive keeps on its platters. 0 is no password.
  struct PASSWORD_DIGESTS {
    UINT64 User;
    UINT64 Master;

    UINT64& Of(bool IsMaster) { return IsMaster ? Master : User; }
  };

  static SimulatedDrive& From(DRIVE_SECURITY_PROTOCOL* This) { return *static_cast<SimulatedDrive*>(This); }
  static SimulatedDrive& Behind(const EFI_BLOCK_IO_PROTOCOL* Blocks);

  void InterceptBlockIo();
  UINT16 SecurityStatus() const;
  EFI_STATUS CheckPassword(bool Master, const CHAR8* Password);
  EFI_STATUS StorePassword(bool Master, UINT64 Digest);

  std::u16string mName;
  std::u16string mVariableName;
  EFI_BLOCK_IO_PROTOCOL* mBlocks;
  EFI_BLOCK_IO_PROTOCOL mRealBlocks;
  PASSWORD_DIGESTS mDigests;
  bool mLocked;
  bool mFrozen = false;
  UINTN mFailedTries = 0;
};

}  // namespace board
