/*
 * Serves images out of one package, which is read from the firmware volume at its first use and
 * kept in memory. A reading looks the id up in the directory at the package's head and hands out a
 * pointer into that memory, not a copy, so the pointer is good only until the package is released.
 */
#include "board/images/images.h"

#include "engine/post/post_images.h"
#include "platform/byte_reader.h"
#include "platform/memory.h"
#include "platform/protocols/image.h"

namespace board {
namespace {

struct DIRECTORY_ENTRY {
  UINT32 Id;
  UINT32 Offset;
  UINT32 Size;
};

// The board has the setup's package and no other.
PoolBuffer gPackage;

EFI_STATUS LoadPackage(const EFI_GUID* Package) {
  if (*Package != kSetupImagePackageGuid)
    return EFI_NOT_FOUND;
  if (!gPackage)
    gPackage = ReadFvFileSection(*Package);
  return gPackage ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS ReleasePackage(const EFI_GUID* Package) {
  if (*Package != kSetupImagePackageGuid)
    return EFI_NOT_FOUND;
  gPackage.reset();
  return EFI_SUCCESS;
}

EFI_STATUS ReadImage(const EFI_GUID* Package, UINT16 Id, const UINT8** Data, UINTN* Size) {
  if (EFI_STATUS Status = LoadPackage(Package); EFI_ERROR(Status))
    return Status;
  ByteReader Reader(gPackage.Span());
  // The directory is a count and then its entries. A count that is too high ends the search where
  // the bytes run out.
  for (UINT32 Left = Reader.U32(); Left > 0 && Reader.Ok(); --Left) {
    const auto Entry = Reader.Read<DIRECTORY_ENTRY>();
    if (Entry.Id != Id)
      continue;
    Reader.Seek(Entry.Offset);
    const ByteSpan Image = Reader.Bytes(Entry.Size);
    *Data = Image.data();
    *Size = Image.size();
    // An entry that points outside the package fails here, after the outputs are set, so they
    // count only on success.
    return Reader.Ok() ? EFI_SUCCESS : EFI_VOLUME_CORRUPTED;
  }
  return EFI_NOT_FOUND;
}

// Each frame has an id of its own in this board's package.
EFI_STATUS ReadFrame(const EFI_GUID* Package, UINT16 Id, UINTN, UINTN, const UINT8** Data, UINTN* Size) {
  return ReadImage(Package, Id, Data, Size);
}

IMAGE_PACKAGE_PROTOCOL gImages{
    .LoadPackage = LoadPackage, .ReadImage = ReadImage, .ReleasePackage = ReleasePackage, .ReadFrame = ReadFrame};

}  // namespace

EFI_STATUS StartImages() {
  EFI_HANDLE Handle = nullptr;
  return InstallProtocol(Handle, &gImages);
}

}  // namespace board
