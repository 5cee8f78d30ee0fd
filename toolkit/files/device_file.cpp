#include "toolkit/files/device_file.h"

#include <algorithm>
#include <optional>

#include "engine/support/numbers.h"
#include "toolkit/files/device_kinds.h"
#include "toolkit/files/names.h"

namespace {

// The text up to the next ':', which is taken off Rest together with that colon.
std::string_view TakeField(std::string_view& Rest) {
  const std::string_view Field = Rest.substr(0, Rest.find(':'));
  Rest.remove_prefix(std::min(Field.size() + 1, Rest.size()));
  return Field;
}

UINT64 TakeHexField(std::string_view& Rest) {
  std::string_view Digits = TakeField(Rest);
  if (StartsWithIgnoringCase(Digits, "0x"))
    Digits.remove_prefix(2);
  return ParseNumber(Widen(Digits).c_str(), NUMBER_BASE::Hexadecimal);
}

// Null when the device part has no index, or when there are not that many handles.
EFI_HANDLE IndexedHandle(std::string_view Device, const EFI_GUID& Protocol) {
  Device.remove_prefix(std::min(Device.find_first_of("0123456789"), Device.size()));
  const std::optional<UINTN> Index = TakeIndex(Device);
  const HandleList Handles(Protocol);
  return Index && *Index < Handles.size() ? Handles[*Index] : nullptr;
}

bool MatchesLabel(std::string_view Device, std::u16string_view Label) {
  return Device.size() <= Label.size() && std::equal(Device.begin(), Device.end(), Label.begin(), [](char A, CHAR16 B) {
           return A == static_cast<char>(B) || (A == '_' && static_cast<char>(B) == ' ');
         });
}

EFI_HANDLE FindVolumeByLabel(std::string_view Device) {
  for (EFI_HANDLE Volume : HandleList(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    if (MatchesLabel(Device, ReadVolumeLabel(Volume)))
      return Volume;
  }
  return nullptr;
}

DeviceFilePtr OpenInFirmwareVolume(EFI_HANDLE Volume, std::string_view Rest, UINT8 DefaultSectionType) {
  if (Rest.starts_with('/') || Rest.starts_with('\\'))
    Rest.remove_prefix(1);
  const std::string_view File = TakeField(Rest);
  return OpenFirmwareVolumeFile(Volume, File,
                                Rest.empty() ? DefaultSectionType : static_cast<UINT8>(TakeHexField(Rest)));
}

BYTE_RANGE ParseRange(std::string_view Rest) {
  const UINT64 Start = TakeHexField(Rest);
  return {Start, TakeHexField(Rest)};
}

}  // namespace

EFI_STATUS DEVICE_FILE::Read(void* Buffer, UINTN& Count) {
  const UINT64 Size = GetSize();
  if (mPosition > Size || Count > Size - mPosition)
    return EFI_END_OF_FILE;
  const EFI_STATUS Status = ReadAt(mPosition, Buffer, Count);
  if (!EFI_ERROR(Status))
    mPosition += Count;
  return Status;
}

EFI_STATUS DEVICE_FILE::Seek(UINT64 Offset, SeekOrigin Origin) {
  if (Origin == SeekOrigin::End && Offset != 0)
    return EFI_UNSUPPORTED;
  const UINT64 Size = GetSize();
  const UINT64 Base = Origin == SeekOrigin::Start ? 0 : Origin == SeekOrigin::Current ? mPosition : Size;
  if (Base > Size || Offset > Size - Base)
    return EFI_NOT_FOUND;
  const EFI_STATUS Status = OnSeek(Base + Offset);
  if (!EFI_ERROR(Status))
    mPosition = Base + Offset;
  return Status;
}

EFI_STATUS DEVICE_FILE::OnSeek(UINT64) {
  return EFI_SUCCESS;
}

DeviceFilePtr OpenDeviceFile(std::string_view Name, UINT64 Mode, UINT8 DefaultSectionType) {
  if (Name.find(':') == Name.npos || Name.starts_with(':'))
    return nullptr;
  const std::string_view Device = TakeField(Name);
  if (EFI_HANDLE Volume = FindVolumeByLabel(Device))
    return OpenFileSystemFile(Volume, Name, Mode);
  if (StartsWithIgnoringCase(Device, "fs"))
    return OpenFileSystemFile(IndexedHandle(Device, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid), Name, Mode);
  if (StartsWithIgnoringCase(Device, "fv"))
    return OpenInFirmwareVolume(IndexedHandle(Device, EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid), Name, DefaultSectionType);
  if (StartsWithIgnoringCase(Device, "a"))
    return OpenMemoryRange(ParseRange(Name));
  if (StartsWithIgnoringCase(Device, "b"))
    return OpenBlockRange(IndexedHandle(Device, EFI_BLOCK_IO_PROTOCOL::kGuid), ParseRange(Name));
  if (StartsWithIgnoringCase(Device, "l"))
    return OpenLoadFile(IndexedHandle(Device, EFI_LOAD_FILE_PROTOCOL::kGuid));
  return nullptr;
}
