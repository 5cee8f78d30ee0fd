#include <cstring>

#include "engine/support/device_paths.h"
#include "toolkit/files/device_kinds.h"

namespace {

class CMemoryRange final : public DEVICE_FILE {
 public:
  explicit CMemoryRange(BYTE_RANGE Range) : mRange(Range) {}

  UINT64 GetSize() override { return mRange.Size; }

 private:
  EFI_STATUS ReadAt(UINT64 Position, void* Buffer, UINTN& Count) override {
    if (Count != 0)
      std::memcpy(Buffer, reinterpret_cast<const void*>(mRange.Start + Position), Count);
    return EFI_SUCCESS;
  }

  BYTE_RANGE mRange;
};

class CBlockRange final : public DEVICE_FILE {
 public:
  CBlockRange(EFI_DISK_IO_PROTOCOL& Disk, UINT32 MediaId, BYTE_RANGE Range)
      : mDisk(Disk), mMediaId(MediaId), mRange(Range) {}

  UINT64 GetSize() override { return mRange.Size; }

 private:
  EFI_STATUS ReadAt(UINT64 Position, void* Buffer, UINTN& Count) override {
    return mDisk.ReadDisk(&mDisk, mMediaId, mRange.Start + Position, Count, Buffer);
  }

  EFI_DISK_IO_PROTOCOL& mDisk;
  UINT32 mMediaId;
  BYTE_RANGE mRange;
};

// The device hands out its image only as a whole, so there is no position.
class CLoadFile final : public DEVICE_FILE {
 public:
  CLoadFile(EFI_LOAD_FILE_PROTOCOL& Loader, DevicePathPtr Path) : mLoader(Loader), mPath(std::move(Path)) {}

  UINT64 GetSize() override {
    UINTN Size = 0;
    return ReadAt(0, nullptr, Size) == EFI_BUFFER_TOO_SMALL ? Size : 0;
  }
  EFI_STATUS Read(void* Buffer, UINTN& Count) override {
    return Count > GetSize() ? EFI_END_OF_FILE : ReadAt(0, Buffer, Count);
  }
  EFI_STATUS Seek(UINT64, SeekOrigin) override { return EFI_UNSUPPORTED; }

 private:
  EFI_STATUS ReadAt(UINT64, void* Buffer, UINTN& Count) override {
    return mLoader.LoadFile(&mLoader, mPath.get(), false, &Count, Buffer);
  }

  EFI_LOAD_FILE_PROTOCOL& mLoader;
  DevicePathPtr mPath;
};

}  // namespace

DeviceFilePtr OpenMemoryRange(BYTE_RANGE Range) {
  // From address 0 the size would be 2^64, which is one too many.
  const UINT64 Room = Range.Start != 0 ? -Range.Start : ~UINT64{0};
  if (Range.Size > Room)
    return nullptr;
  return std::make_unique<CMemoryRange>(BYTE_RANGE{Range.Start, Range.Size != 0 ? Range.Size : Room});
}

DeviceFilePtr OpenBlockRange(EFI_HANDLE Device, BYTE_RANGE Range) {
  const auto* Blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(Device);
  auto* Disk = HandleProtocol<EFI_DISK_IO_PROTOCOL>(Device);
  if (!Blocks || !Disk)
    return nullptr;
  const EFI_BLOCK_IO_MEDIA& Media = *Blocks->Media;
  const UINT64 MediaSize = (Media.LastBlock + 1) * Media.BlockSize;
  if (Range.Start > MediaSize)
    return nullptr;
  if (Range.Size == 0)
    Range.Size = MediaSize - Range.Start;
  return std::make_unique<CBlockRange>(*Disk, Media.MediaId, Range);
}

DeviceFilePtr OpenLoadFile(EFI_HANDLE Device) {
  auto* Loader = HandleProtocol<EFI_LOAD_FILE_PROTOCOL>(Device);
  return Loader ? std::make_unique<CLoadFile>(*Loader, CopyDevicePath(DevicePathOfHandle(Device))) : nullptr;
}
