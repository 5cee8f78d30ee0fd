#include "platform/byte_reader.h"
#include "platform/memory.h"
#include "toolkit/files/device_kinds.h"
#include "toolkit/files/names.h"

namespace {

constexpr size_t kLongestPath = 511;

using FileHandle = std::unique_ptr<EFI_FILE_PROTOCOL, void (*)(EFI_FILE_PROTOCOL*)>;

FileHandle Adopt(EFI_STATUS Status, EFI_FILE_PROTOCOL* File) {
  return {EFI_ERROR(Status) ? nullptr : File, [](EFI_FILE_PROTOCOL* Open) { Open->Close(Open); }};
}

FileHandle OpenRoot(EFI_HANDLE Volume) {
  auto* FileSystem = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(Volume);
  EFI_FILE_PROTOCOL* Root = nullptr;
  const EFI_STATUS Status = FileSystem ? FileSystem->OpenVolume(FileSystem, &Root) : EFI_UNSUPPORTED;
  return Adopt(Status, Root);
}

PoolBuffer ReadInfo(EFI_FILE_PROTOCOL& File, const EFI_GUID& Kind) {
  UINTN Size = 0;
  if (File.GetInfo(&File, &Kind, &Size, nullptr) != EFI_BUFFER_TOO_SMALL)
    return {};
  PoolBuffer Info(Size);
  if (!Info || EFI_ERROR(File.GetInfo(&File, &Kind, &Size, Info.data())))
    return {};
  return Info;
}

class CFileSystemFile final : public DEVICE_FILE {
 public:
  CFileSystemFile(FileHandle File, UINT64 Size) : mFile(std::move(File)), mSize(Size) {}

  UINT64 GetSize() override { return mSize; }

 private:
  EFI_STATUS ReadAt(UINT64, void* Buffer, UINTN& Count) override { return mFile->Read(mFile.get(), &Count, Buffer); }
  EFI_STATUS OnSeek(UINT64 Position) override { return mFile->SetPosition(mFile.get(), Position); }

  FileHandle mFile;
  UINT64 mSize;
};

}  // namespace

DeviceFilePtr OpenFileSystemFile(EFI_HANDLE Volume, std::string_view Path, UINT64 Mode) {
  const FileHandle Root = OpenRoot(Volume);
  if (!Root || Path.size() > kLongestPath)
    return nullptr;
  EFI_FILE_PROTOCOL* Opened = nullptr;
  const EFI_STATUS Status = Root->Open(Root.get(), &Opened, Path.empty() ? u"\\" : Widen(Path).c_str(),
                                       Mode & (EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE), 0);
  FileHandle File = Adopt(Status, Opened);
  if (!File)
    return nullptr;
  const PoolBuffer Info = ReadInfo(*File, EFI_FILE_INFO::kGuid);
  const auto* Record = Info.As<EFI_FILE_INFO>();
  return Record ? std::make_unique<CFileSystemFile>(std::move(File), Record->FileSize) : nullptr;
}

std::u16string ReadVolumeLabel(EFI_HANDLE Volume) {
  const FileHandle Root = OpenRoot(Volume);
  if (!Root)
    return {};
  const PoolBuffer Info = ReadInfo(*Root, EFI_FILE_SYSTEM_INFO::kGuid);
  ByteReader Reader(Info.Span());
  Reader.Skip(offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel));
  return Reader.Utf16String();
}
