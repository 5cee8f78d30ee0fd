#include "update/net/http/download.h"

#include "platform/file.h"
#include "update/net/debug.h"
#include "update/net/http/response.h"
#include "update/net/http/zip_archive.h"

namespace {

constexpr const CHAR16* kArchiveCopyName = u"\\Download.zip";

bool IsUsbDriveUnderPciRoot(EFI_HANDLE Volume) {
  const EFI_DEVICE_PATH_PROTOCOL* Node = HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(Volume);
  return Node && Node->As<ACPI_HID_DEVICE_PATH>() && Node->Next()->As<PCI_DEVICE_PATH>() &&
         Node->Next()->Next()->As<USB_DEVICE_PATH>();
}

// Returns the number of drives that hold the whole file now. A drive that could not take it all keeps none of it.
UINTN CopyFileToUSB(const CHAR16* Name, ByteSpan Content) {
  NetDebug(u"CopyFileToUSB\n");
  UINTN Kept = 0;
  for (EFI_HANDLE Volume : HandleList(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    if (FileHandle Root; IsUsbDriveUnderPciRoot(Volume) && !EFI_ERROR(Root.OpenVolume(Volume))) {
      const EFI_STATUS Status = ReplaceFile(Root, Name, Content);
      NetDebug(u"Copy to a USB drive = %r\n", Status);
      Kept += !EFI_ERROR(Status);
    }
  }
  return Kept;
}

EFI_STATUS Download_File(HTTP_INSTANCE& Session, const CHAR8* Host, const CHAR8* Path, bool Unzip, bool CopyToUsb,
                         PoolBuffer& Rom) {
  if (!Path)
    return EFI_INVALID_PARAMETER;
  Session.CopiesKept = 0;
  PoolBuffer Archive;
  if (const EFI_STATUS Status = HTTP_Fetch(Session, Host, Path, kLargestDownload, Archive);
      Failed(Status, u"HTTP_RecieveFile Fail\n"))
    return Status;
  if (!Unzip) {
    if (CopyToUsb)
      Session.CopiesKept = CopyFileToUSB(kArchiveCopyName, Archive);
    return EFI_SUCCESS;
  }

  ZIP_MEMBER Member;
  if (const EFI_STATUS Status = UnzipRom(Archive, Member); Failed(Status, u"File Unzip fail, Status = %r\n"))
    return Status;
  if (CopyToUsb)
    Session.CopiesKept = CopyFileToUSB(Member.OutFileName.c_str(), Member.Data);
  Rom = std::move(Member.Data);
  return EFI_SUCCESS;
}

EFI_STATUS Download_GetProgress(QIRO_DOWNLOAD_PROTOCOL*, UINTN& Total, UINTN& Received) {
  Total = gReceiveProgress.Expected;
  Received = gReceiveProgress.Received;
  return EFI_SUCCESS;
}

}  // namespace

QIRO_DOWNLOAD_PROTOCOL gDownloadProtocol{.Download_File = Download_File, .Download_GetProgress = Download_GetProgress};
