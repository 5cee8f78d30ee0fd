#include <algorithm>
#include <optional>

#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "platform/byte_reader.h"
#include "toolkit/files/device_kinds.h"
#include "toolkit/files/names.h"

namespace {

using VOLUME = EFI_FIRMWARE_VOLUME2_PROTOCOL;

class CFirmwareFile final : public DEVICE_FILE {
 public:
  explicit CFirmwareFile(PoolBuffer Data) : mData(std::move(Data)) {}

  UINT64 GetSize() override { return mData.size(); }

 private:
  EFI_STATUS ReadAt(UINT64 Position, void* Buffer, UINTN& Count) override {
    std::copy_n(mData.data() + Position, Count, static_cast<UINT8*>(Buffer));
    return EFI_SUCCESS;
  }

  PoolBuffer mData;
};

PoolBuffer ReadContents(const VOLUME& Volume, const EFI_GUID& File, UINT8 SectionType) {
  void* Data = nullptr;
  UINTN Size = 0;
  UINT8 FileType = 0;
  UINT32 Attributes = 0, Authentication = 0;
  const EFI_STATUS Status = SectionType == EFI_SECTION_ALL
                                ? Volume.ReadFile(&Volume, &File, &Data, &Size, &FileType, &Attributes, &Authentication)
                                : Volume.ReadSection(&Volume, &File, SectionType, 0, &Data, &Size, &Authentication);
  return EFI_ERROR(Status) ? PoolBuffer() : PoolBuffer::Adopt(Data, Size);
}

std::u16string UpperCase(std::u16string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(), ToUpperAscii);
  return Text;
}

// Either text may be the beginning of the other, and dashes do not count.
bool MatchesGuid(std::u16string Name, const EFI_GUID& File) {
  std::u16string Guid = UpperCase(FormatText(u"%g", &File));
  std::erase(Name, u'-');
  std::erase(Guid, u'-');
  return Guid.starts_with(Name) || Name.starts_with(Guid);
}

bool MatchesUserName(const std::u16string& Name, const VOLUME& Volume, const EFI_GUID& File) {
  const PoolBuffer Section = ReadContents(Volume, File, EFI_SECTION_USER_INTERFACE);
  return UpperCase(ByteReader(Section.Span()).Utf16String()) == Name;
}

std::optional<EFI_GUID> FindFile(const VOLUME& Volume, const std::u16string& Name) {
  const PoolBuffer Key(Volume.KeySize);
  while (Key) {
    UINT8 Type = EFI_FV_FILETYPE_ALL;
    EFI_GUID File;
    UINT32 Attributes = 0;
    UINTN Size = 0;
    if (EFI_ERROR(Volume.GetNextFile(&Volume, Key.data(), &Type, &File, &Attributes, &Size)))
      break;
    if (MatchesGuid(Name, File) || MatchesUserName(Name, Volume, File))
      return File;
  }
  return std::nullopt;
}

DeviceFilePtr OpenWholeVolume(EFI_HANDLE Volume) {
  const auto* Blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(Volume);
  BYTE_RANGE Range;
  if (!Blocks || EFI_ERROR(Blocks->GetPhysicalAddress(Blocks, &Range.Start)))
    return nullptr;
  UINTN BlockSize = 0, Count = 0;
  for (EFI_LBA Lba = 0; !EFI_ERROR(Blocks->GetBlockSize(Blocks, Lba, &BlockSize, &Count)) && Count != 0; Lba += Count)
    Range.Size += BlockSize * Count;
  return Range.Size != 0 ? OpenMemoryRange(Range) : nullptr;
}

}  // namespace

DeviceFilePtr OpenFirmwareVolumeFile(EFI_HANDLE Handle, std::string_view Name, UINT8 SectionType) {
  const auto* Volume = HandleProtocol<VOLUME>(Handle);
  if (!Volume)
    return nullptr;
  if (Name.empty())
    return OpenWholeVolume(Handle);
  const std::optional<EFI_GUID> File = FindFile(*Volume, UpperCase(Widen(Name)));
  PoolBuffer Data = File ? ReadContents(*Volume, *File, SectionType) : PoolBuffer();
  return Data ? std::make_unique<CFirmwareFile>(std::move(Data)) : nullptr;
}
