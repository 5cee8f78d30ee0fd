#include "platform/file.h"

namespace {

EFI_STATUS SetFileSize(const FileHandle& File, PoolBuffer& Info, UINT64 Size) {
  Info.As<EFI_FILE_INFO>()->FileSize = Size;
  return File->SetInfo(File.Get(), &EFI_FILE_INFO::kGuid, Info.size(), Info.data());
}

}  // namespace

EFI_STATUS FileHandle::OpenVolume(EFI_HANDLE Volume) {
  Close();
  auto* FileSystem = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Volume);
  const EFI_STATUS Status = FileSystem ? FileSystem->OpenVolume(FileSystem, &mFile) : EFI_UNSUPPORTED;
  if (EFI_ERROR(Status))
    mFile = nullptr;
  return Status;
}

EFI_STATUS FileHandle::Open(const FileHandle& Folder, const CHAR16* Path, UINT64 Mode) {
  EFI_FILE_PROTOCOL* Opened = nullptr;
  const EFI_STATUS Status = Folder ? Folder->Open(Folder.Get(), &Opened, Path, Mode, 0) : EFI_NO_MEDIA;
  Close();
  mFile = EFI_ERROR(Status) ? nullptr : Opened;
  return Status;
}

void FileHandle::Close() {
  if (EFI_FILE_PROTOCOL* File = std::exchange(mFile, nullptr))
    File->Close(File);
}

EFI_STATUS FileHandle::Delete() {
  EFI_FILE_PROTOCOL* File = std::exchange(mFile, nullptr);
  return File->Delete(File);
}

PoolBuffer FileHandle::Info(const EFI_GUID& Kind) const {
  UINTN Size = 0;
  if (mFile->GetInfo(mFile, &Kind, &Size, nullptr) != EFI_BUFFER_TOO_SMALL)
    return {};
  PoolBuffer Record(Size);
  if (!Record || EFI_ERROR(mFile->GetInfo(mFile, &Kind, &Size, Record.data())))
    return {};
  return Record;
}

EFI_STATUS FileHandle::WriteAll(ByteSpan Content) const {
  UINTN Written = Content.size();
  if (const EFI_STATUS Status = mFile->Write(mFile, &Written, Content.data()); EFI_ERROR(Status))
    return Status;
  return Written == Content.size() ? mFile->Flush(mFile) : EFI_VOLUME_FULL;
}

EFI_STATUS ReplaceFile(const FileHandle& Folder, const CHAR16* Path, ByteSpan Content) {
  FileHandle File;
  EFI_STATUS Status = File.Open(Folder, Path, EFI_FILE_MODE_CREATE | EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE);
  if (EFI_ERROR(Status))
    return Status;
  PoolBuffer Info = File.Info(EFI_FILE_INFO::kGuid);
  const auto* Old = Info.As<EFI_FILE_INFO>();
  if (!Old || (Old->Attribute & EFI_FILE_DIRECTORY))
    return EFI_ACCESS_DENIED;

  // Sizing an older file first finds a full volume while its content is still whole.
  if (Old->FileSize > 0 && EFI_ERROR(Status = SetFileSize(File, Info, Content.size())))
    return Status;
  if (EFI_ERROR(Status = File.WriteAll(Content)))
    File.Delete();
  return Status;
}
