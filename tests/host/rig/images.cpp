/*
 * Plays the firmware volume and the image services of the boot services. The volume is a flat list
 * of sections, and a file is whatever sections carry the same GUID. MakeImage ties unique bytes to
 * a function; LoadImage finds the program again by comparing bytes, and StartImage calls the
 * function. All of it lives in Images(), whose lists are cut back to their power-on lengths when a
 * new boot begins.
 */
#include "tests/host/rig/images.h"

#include <algorithm>
#include <list>

#include "platform/byte_writer.h"
#include "platform/uefi/files.h"
#include "platform/uefi/hii.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/protocols.h"
#include "tests/host/rig/volumes.h"

namespace rig {
namespace {

using FirmwareVolume = EFI_FIRMWARE_VOLUME2_PROTOCOL;

constexpr EFI_GUID kVolumeName = "6F3C9A10-52D7-4E8B-B1A4-09C7E5D2F863"_guid;

struct SECTION {
  EFI_GUID File;
  UINT8 Type;
  Bytes Content;
};

struct PROGRAM {
  Bytes Content;
  ImageEntry Entry;
  EFI_STATUS LoadStatus;
};

// Program is null for the image that InstallOwnImage adds. Protocol is installed by its address
// and points into FilePath, so a record must stay in place while its handle exists.
struct IMAGE {
  EFI_HANDLE Handle = nullptr;
  const PROGRAM* Program;
  Bytes FilePath;
  EFI_LOADED_IMAGE_PROTOCOL Protocol;
};

struct IMAGES {
  EFI_HANDLE Volume = nullptr;
  std::vector<SECTION> Sections;
  // Lists rather than vectors, because IMAGE points to its PROGRAM and the installed protocols lie
  // inside the IMAGE records; growth must not move either.
  std::list<PROGRAM> Programs;
  std::list<IMAGE> Loaded;
  Bytes OwnPackageList;
  UINTN SectionsAtPowerOn = 0;
  UINTN ProgramsAtPowerOn = 0;
  UINTN LoadedAtPowerOn = 0;
};

IMAGES& Images() {
  return Lasting<IMAGES>();
}

const Bytes* FindSection(const EFI_GUID& File, UINT8 Type, UINTN Instance) {
  for (const SECTION& Section : Images().Sections) {
    // Instance is decremented only when file and type match, so it counts matching sections: with
    // 1, the first match is passed over and the second returned.
    if (Section.File == File && (Type == EFI_SECTION_ALL || Section.Type == Type) && Instance-- == 0)
      return &Section.Content;
  }
  return nullptr;
}

// Without Buffer only the size is reported; with a null *Buffer the content is allocated from the
// pool; otherwise the caller's buffer is filled as far as it goes. With room for 4 of 10 bytes, 4
// are copied, *Size becomes 10 and the result is a warning, which EFI_ERROR does not count as an
// error.
EFI_STATUS Deliver(ByteSpan Content, void** Buffer, UINTN* Size) {
  if (Buffer && *Buffer) {
    const UINTN Room = std::exchange(*Size, Content.size());
    std::copy_n(Content.begin(), std::min(Room, Content.size()), static_cast<UINT8*>(*Buffer));
    return Room < Content.size() ? EFI_WARN_BUFFER_TOO_SMALL : EFI_SUCCESS;
  }
  *Size = Content.size();
  if (Buffer)
    *Buffer = PoolCopy(Content);
  return EFI_SUCCESS;
}

EFI_STATUS ReadSection(const FirmwareVolume*, const EFI_GUID* File, UINT8 Type, UINTN Instance, void** Buffer,
                       UINTN* Size, UINT32*) {
  const Bytes* Content = FindSection(*File, Type, Instance);
  return Content ? Deliver(*Content, Buffer, Size) : EFI_NOT_FOUND;
}

EFI_STATUS ReadFile(const FirmwareVolume*, const EFI_GUID* File, void** Buffer, UINTN* Size, UINT8* Type, UINT32*,
                    UINT32*) {
  ByteWriter Content;
  for (const SECTION& Section : Images().Sections) {
    if (Section.File != *File)
      continue;
    // Sections start on 4-byte boundaries. The padding goes in front of the next section, so the
    // last one has none behind it.
    while (Content.Size() % sizeof(UINT32))
      Content.U8(0);
    // The header is one word, with the type in the top byte and the size, header included, in the
    // lower 24 bits. Five bytes of content of type 0x10 give 0x10000009.
    Content.U32(UINT32{Section.Type} << 24 | UINT32(sizeof(UINT32) + Section.Content.size())).Bytes(Section.Content);
  }
  *Type = FindSection(*File, EFI_SECTION_PE32, 0) ? EFI_FV_FILETYPE_APPLICATION : EFI_FV_FILETYPE_FREEFORM;
  // Even an empty section adds its header, so a size of zero means that no section has this GUID.
  return Content.Size() ? Deliver(Content.Span(), Buffer, Size) : EFI_NOT_FOUND;
}

// Key is the caller's cursor: the index of the next section to look at, kept between calls.
EFI_STATUS GetNextFile(const FirmwareVolume*, void* Key, UINT8* Type, EFI_GUID* File, UINT32*, UINTN* Size) {
  // Saved first, because ReadFile overwrites *Type with the type of the file at hand.
  const UINT8 WantedType = *Type;
  for (UINTN& Index = *static_cast<UINTN*>(Key); Index < Images().Sections.size();) {
    const SECTION& Section = Images().Sections[Index++];
    *File = Section.File;
    ReadFile(nullptr, File, nullptr, Size, Type, nullptr, nullptr);
    // A file is reported only at its first section, recognised by address. Sections of files A, B,
    // A thus give A and B once each.
    if (FindSection(*File, EFI_SECTION_ALL, 0) == &Section.Content &&
        (WantedType == EFI_FV_FILETYPE_ALL || WantedType == *Type))
      return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

constinit FirmwareVolume gVolume{
    .ReadFile = ReadFile, .ReadSection = ReadSection, .GetNextFile = GetNextFile, .KeySize = sizeof(UINTN)};

// Moves Path on to the part that names the file within Device.
std::optional<Bytes> ReadImageFile(const EFI_DEVICE_PATH_PROTOCOL*& Path, EFI_HANDLE& Device) {
  // LocateDevicePath moves Path past the part that matched, so what remains names the file within
  // the volume.
  if (!EFI_ERROR(gBS->LocateDevicePath(&FirmwareVolume::kGuid, &Path, &Device))) {
    const auto* File = Path->As<MEDIA_FW_VOL_FILEPATH_DEVICE_PATH>();
    const Bytes* Content = File ? FindSection(File->FvFileName, EFI_SECTION_PE32, 0) : nullptr;
    return Content ? std::optional(*Content) : std::nullopt;
  }
  if (EFI_ERROR(gBS->LocateDevicePath(&EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, &Path, &Device)))
    return std::nullopt;
  std::u16string Name;
  // A path may be split over several nodes: "EFI" and "BOOT" are joined to "\EFI\BOOT". The text
  // begins right behind the node header.
  for (const auto* Node = Path; Node->Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP); Node = Node->Next())
    Name += u'\\' + std::u16string(reinterpret_cast<const CHAR16*>(Node + 1));
  const Volume* Source = Volume::Of(Device);
  return Source ? Source->File(Name) : std::nullopt;
}

EFI_HANDLE AddImage(const PROGRAM* Program, EFI_HANDLE Parent, EFI_HANDLE Device, const DevicePath& FilePath) {
  IMAGE& Image = Images().Loaded.emplace_back(IMAGE{.Program = Program, .FilePath = FilePath.WithEnd()});
  // Filled in only once the record is in the list, since the protocol refers to the record's own
  // FilePath bytes.
  Image.Protocol = {.ParentHandle = Parent,
                    .SystemTable = gST,
                    .DeviceHandle = Device,
                    .FilePath = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Image.FilePath.data())};
  return Image.Handle = Install(&Image.Protocol);
}

IMAGE* FindImage(EFI_HANDLE Handle) {
  for (IMAGE& Image : Images().Loaded) {
    // The own image has no Program and is never found here, so it can be neither started nor
    // unloaded.
    if (Image.Handle == Handle && Image.Program)
      return &Image;
  }
  return nullptr;
}

EFI_STATUS LoadImage(BOOLEAN, EFI_HANDLE Parent, const EFI_DEVICE_PATH_PROTOCOL* Path, const void* Source, UINTN Size,
                     EFI_HANDLE* Handle) {
  EFI_HANDLE Device = nullptr;
  const auto* First = static_cast<const UINT8*>(Source);
  // Bytes in memory take precedence over Path; Device then stays null.
  const std::optional<Bytes> Content = Source ? Bytes(First, First + Size) : ReadImageFile(Path, Device);
  if (!Content)
    return EFI_NOT_FOUND;
  for (const PROGRAM& Program : Images().Programs) {
    if (Program.Content != *Content)
      continue;
    // A security violation still yields a handle, which StartImage later refuses. After other
    // errors *Handle is not written.
    if (!EFI_ERROR(Program.LoadStatus) || Program.LoadStatus == EFI_SECURITY_VIOLATION)
      *Handle = AddImage(&Program, Parent, Device, DevicePath(Path));
    return Program.LoadStatus;
  }
  return EFI_UNSUPPORTED;
}

EFI_STATUS UnloadImage(EFI_HANDLE Handle) {
  IMAGE* Image = FindImage(Handle);
  if (!Image)
    return EFI_INVALID_PARAMETER;
  // The protocol lies inside the record, so it must be uninstalled before the record is erased.
  UninstallProtocol(Handle, &Image->Protocol);
  Images().Loaded.remove_if([&](const IMAGE& Each) { return &Each == Image; });
  return EFI_SUCCESS;
}

EFI_STATUS StartImage(EFI_HANDLE Handle, UINTN* ExitDataSize, CHAR16** ExitData) {
  const IMAGE* Image = FindImage(Handle);
  if (!Image)
    return EFI_INVALID_PARAMETER;
  if (EFI_ERROR(Image->Program->LoadStatus))
    return Image->Program->LoadStatus;
  if (ExitDataSize && ExitData) {
    *ExitDataSize = 0;
    *ExitData = nullptr;
  }
  const EFI_STATUS Status = Image->Program->Entry(Handle);
  // An image that succeeds stays loaded. The entry may have unloaded its own handle, so Image is
  // not used again; UnloadImage looks the handle up anew.
  if (EFI_ERROR(Status))
    UnloadImage(Handle);
  return Status;
}

}  // namespace

void ProvideImages(EFI_BOOT_SERVICES& Services) {
  Services.LoadImage = LoadImage;
  Services.StartImage = StartImage;
  Services.UnloadImage = UnloadImage;
}

EFI_HANDLE InstallOwnImage() {
  IMAGES& State = Images();
  State.Volume =
      Install(&gVolume, DevicePath().Node(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_VOL_DP, BytesOf(kVolumeName)).Install());
  const DevicePath File = DevicePath().Node(MEDIA_FW_VOL_FILEPATH_DEVICE_PATH{.FvFileName = kOwnFirmwareFile});
  // Kept in the state because the installed protocol is these very bytes.
  State.OwnPackageList = ReadGeneratedFile("strings.hii");
  return Install(reinterpret_cast<EFI_HII_PACKAGE_LIST_PROTOCOL*>(State.OwnPackageList.data()),
                 AddImage(nullptr, nullptr, State.Volume, File));
}

EFI_HANDLE FirmwareVolumeHandle() {
  return Images().Volume;
}

void AddFirmwareSection(const EFI_GUID& File, UINT8 SectionType, ByteSpan Content) {
  Images().Sections.push_back({File, SectionType, Bytes(Content.begin(), Content.end())});
}

void AddFreeformSection(const EFI_GUID& File, const EFI_GUID& Subtype, ByteSpan Content) {
  // The subtype GUID forms the start of the section's content. The temporary writer lasts until
  // AddFirmwareSection has copied the bytes.
  AddFirmwareSection(File, EFI_SECTION_FREEFORM_SUBTYPE_GUID, ByteWriter().Write(Subtype).Bytes(Content).Span());
}

Bytes MakeImage(ImageEntry Entry, EFI_STATUS LoadStatus) {
  // The running number makes the bytes unique among the registered programs: the third image is
  // 'M', 'Z', 0, 0, 2, 0, 0, 0.
  const Bytes Content = ByteWriter().U8('M').U8('Z').U16(0).U32(UINT32(Images().Programs.size())).Take();
  Images().Programs.push_back({Content, std::move(Entry), LoadStatus});
  return Content;
}

void MarkImagesAtPowerOn() {
  Images().SectionsAtPowerOn = Images().Sections.size();
  Images().ProgramsAtPowerOn = Images().Programs.size();
  Images().LoadedAtPowerOn = Images().Loaded.size();
}

void ForgetImagesSincePowerOn() {
  IMAGES& State = Images();
  // std::min keeps resize from growing a list that has become shorter than it was at the mark.
  // Only the records go here; no protocol is uninstalled.
  State.Sections.resize(std::min(State.SectionsAtPowerOn, State.Sections.size()));
  State.Programs.resize(std::min(State.ProgramsAtPowerOn, State.Programs.size()));
  State.Loaded.resize(std::min(State.LoadedAtPowerOn, State.Loaded.size()));
}

UINTN LoadedImageCount() {
  // Leaves out the own image, so InstallOwnImage must have run before.
  return Images().Loaded.size() - 1;
}

}  // namespace rig
