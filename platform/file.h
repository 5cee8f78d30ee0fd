// An open file or folder that closes itself.
#pragma once

#include "platform/memory.h"
#include "platform/uefi/files.h"

class FileHandle {
 public:
  FileHandle() = default;
  FileHandle(FileHandle&& Other) noexcept : mFile(std::exchange(Other.mFile, nullptr)) {}
  FileHandle& operator=(FileHandle&& Other) noexcept {
    std::swap(mFile, Other.mFile);
    return *this;
  }
  ~FileHandle() { Close(); }

  // Opens the root folder of the file system on a handle.
  EFI_STATUS OpenVolume(EFI_HANDLE Volume);
  EFI_STATUS Open(const FileHandle& Folder, const CHAR16* Path, UINT64 Mode = EFI_FILE_MODE_READ);
  void Close();
  EFI_STATUS Delete();

  explicit operator bool() const { return mFile != nullptr; }
  EFI_FILE_PROTOCOL* Get() const { return mFile; }
  EFI_FILE_PROTOCOL* operator->() const { return mFile; }

  // An EFI_FILE_INFO or EFI_FILE_SYSTEM_INFO with the name that ends it; empty on failure.
  PoolBuffer Info(const EFI_GUID& Kind) const;

  // A short write is an error.
  EFI_STATUS WriteAll(ByteSpan Content) const;

 private:
  EFI_FILE_PROTOCOL* mFile = nullptr;
};

// Makes the file hold exactly this content. A file that could not be written whole is removed.
EFI_STATUS ReplaceFile(const FileHandle& Folder, const CHAR16* Path, ByteSpan Content);
