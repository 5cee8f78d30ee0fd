// Anything readable that a device name can address:
//
//   fs1:\path, LABEL:\path   a file on a volume, by its index or by the beginning of its label ('_' for a space)
//   fv0:name[:type]          a firmware file's section, by the beginning of its GUID or by its name; "fv0:" is the
//   volume a:start[:size]           memory b2:start[:size]          bytes of a block device l0: the image of a
//   load-file device
//
// An index is decimal and counts the handles with that protocol; the other numbers are hexadecimal.
#pragma once

#include <memory>
#include <string_view>

#include "platform/bytes.h"

enum class SeekOrigin { Start, Current, End };

class DEVICE_FILE {
 public:
  virtual ~DEVICE_FILE() = default;

  virtual UINT64 GetSize() = 0;
  UINT64 GetPosition() const { return mPosition; }

  // Reads at the position and moves it on. EFI_END_OF_FILE, with nothing read, when the buffer reaches beyond the size.
  // Count is how much a file system really gave.
  virtual EFI_STATUS Read(void* Buffer, UINTN& Count);
  // EFI_NOT_FOUND beyond the size; EFI_UNSUPPORTED for an offset from the end.
  virtual EFI_STATUS Seek(UINT64 Offset, SeekOrigin Origin);

 protected:
  // The range lies within the size.
  virtual EFI_STATUS ReadAt(UINT64 Position, void* Buffer, UINTN& Count) = 0;
  virtual EFI_STATUS OnSeek(UINT64 Position);

 private:
  UINT64 mPosition = 0;
};

using DeviceFilePtr = std::unique_ptr<DEVICE_FILE>;

// Mode is made of EFI_FILE_MODE_READ and EFI_FILE_MODE_WRITE. A section type of 0 reads a whole firmware file.
DeviceFilePtr OpenDeviceFile(std::string_view Name, UINT64 Mode, UINT8 DefaultSectionType);
