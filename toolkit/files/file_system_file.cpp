#include "platform/file.h"
#include "platform/byte_reader.h"
#include "toolkit/files/device_kinds.h"
#include "toolkit/files/names.h"

namespace {

constexpr size_t kLongestPath = 511;

class CFileSystemFile final : public DEVICE_FILE {
 public:
  CFileSystemFile(FileHandle File, UINT64 Size) : mFile(std::move(File)), mSize(Size) {}

  UINT64 GetSize() override { return mSize; }

 private:
  EFI_STATUS ReadAt(UINT64, void* Buffer, UINTN& Count) override { return mFile->Read(mFile.Get(), &Count, Buffer); }
  EFI_STATUS OnSeek(UINT64 Position) override { return mFile->SetPosition(mFile.Get(), Position); }

  FileHandle mFile;
  UINT64 mSize;
};

}  // namespace

DeviceFilePtr OpenFileSystemFile(EFI_HANDLE Volume, std::string_view Path, UINT64 Mode) {
  FileHandle Root, File;
  if (Path.size() > kLongestPath || EFI_ERROR(Root.OpenVolume(Volume)) ||
      EFI_ERROR(File.Open(Root, Path.empty() ? u"\\" : Widen(Path).c_str(), Mode & ~EFI_FILE_MODE_CREATE)))
    return nullptr;
  const PoolBuffer Info = File.Info(EFI_FILE_INFO::kGuid);
  const auto* Record = Info.As<EFI_FILE_INFO>();
  return Record ? std::make_unique<CFileSystemFile>(std::move(File), Record->FileSize) : nullptr;
}

std::u16string ReadVolumeLabel(EFI_HANDLE Volume) {
  FileHandle Root;
  if (EFI_ERROR(Root.OpenVolume(Volume)))
    return {};
  const PoolBuffer Info = Root.Info(EFI_FILE_SYSTEM_INFO::kGuid);
  ByteReader Reader(Info.Span());
  Reader.Skip(offsetof(EFI_FILE_SYSTEM_INFO, VolumeLabel));
  return Reader.Utf16String();
}
