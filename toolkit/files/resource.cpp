#include "toolkit/files/resource.h"

#include "platform/uefi/images.h"
#include "toolkit/files/device_kinds.h"
#include "toolkit/files/embedded_files.h"
#include "toolkit/files/names.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

// For an address of the form "fs2:\name".
DeviceFilePtr OpenOnNamedVolume(const HandleList& Volumes, std::string_view Address, UINT64 Mode) {
  if (!StartsWithIgnoringCase(Address, "fs"))
    return nullptr;
  Address.remove_prefix(2);
  const std::optional<UINTN> Index = TakeIndex(Address);
  if (!Index || *Index >= Volumes.size() || !Address.starts_with(":\\") || Address.size() == 2)
    return nullptr;
  return OpenFileSystemFile(Volumes[*Index], Address.substr(1), Mode);
}

// Volumes are opened by handle, not by device name, so that no volume's label can divert the search.
DeviceFilePtr SearchVolumes(std::string_view Address, UINT64 Mode) {
  const HandleList Volumes(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid);
  const auto* Image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  EFI_HANDLE OwnVolume = Image ? Image->DeviceHandle : nullptr;
  std::string Path(1, '\\');
  Path += Address;

  DeviceFilePtr File = OpenFileSystemFile(OwnVolume, Path, Mode);
  if (!File)
    File = OpenOnNamedVolume(Volumes, Address, Mode);
  for (EFI_HANDLE Volume : Volumes) {
    if (!File && Volume != OwnVolume)
      File = OpenFileSystemFile(Volume, Path, Mode);
  }
  return File;
}

DeviceFilePtr OpenEmbeddedFile(std::string_view Name) {
  const ByteSpan Data = FindEmbeddedFile(Name);
  return Data.empty() ? nullptr : OpenMemoryRange({reinterpret_cast<UINTN>(Data.data()), Data.size()});
}

}  // namespace

OPEN_RESOURCE OpenResource(std::string_view Name, UINT64 Mode) {
  DeviceFilePtr File = StartsWithIgnoringCase(Name, kFileScheme) ? SearchVolumes(Name.substr(kFileScheme.size()), Mode)
                                                                 : OpenEmbeddedFile(Name);
  const UINT64 Size = File ? File->GetSize() : 0;
  return {std::move(File), Size};
}

OPEN_RESOURCE OpenResourceForReading(std::string_view Name) {
  return OpenResource(Name, EFI_FILE_MODE_READ);
}

UINTN ReadResource(OPEN_RESOURCE& Resource, MutableByteSpan Buffer) {
  UINTN Count = Buffer.size();
  return Resource && !EFI_ERROR(Resource.File->Read(Buffer.data(), Count)) && Count == Buffer.size() ? Count : 0;
}

EFI_STATUS SeekResource(OPEN_RESOURCE& Resource, UINT64 Offset, SeekOrigin Origin) {
  return Resource ? Resource.File->Seek(Offset, Origin) : EFI_INVALID_PARAMETER;
}

PoolBuffer ReadWholeResource(std::string_view Name, UINTN MaxSize) {
  OPEN_RESOURCE Resource = OpenResourceForReading(Name);
  if (Resource.Size == 0 || Resource.Size > MaxSize)
    return {};
  PoolBuffer Data(Resource.Size);
  return ReadResource(Resource, Data.Span()) != 0 ? std::move(Data) : PoolBuffer();
}
