#include "gsetup/popups/screen_capture.h"

#include <cstring>

#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "gsetup/dialogs/popup_menu.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/volumes/volumes.h"
#include "image_ids.h"
#include "platform/uefi/services.h"
#include "string_ids.h"
#include "toolkit/render/invalidation.h"

namespace {

#pragma pack(push, 1)
struct SCREEN_CAPTURE_BMP {
  CHAR8 Signature[2] = {'B', 'M'};
  UINT32 FileSize = 0;
  UINT32 Reserved = 0;
  UINT32 PixelOffset = sizeof(SCREEN_CAPTURE_BMP);
  UINT32 InfoSize = 40;
  INT32 Width = 0;
  INT32 Height = 0;  // the rows go upward
  UINT16 Planes = 1;
  UINT16 BitsPerPixel = 32;
  UINT32 Compression = 0;
  UINT32 PixelBytes = 0;
  UINT32 PixelsPerMetre[2] = {};
  UINT32 ColourCounts[2] = {};
};
#pragma pack(pop)
static_assert(sizeof(SCREEN_CAPTURE_BMP) == 54);

bool gCapturing;

// Empty when there is no memory for it.
PoolBuffer MakeScreenBmp(const raster::Bitmap& Screen) {
  SCREEN_CAPTURE_BMP Header = {.Width = Screen.Width(), .Height = Screen.Height()};
  Header.PixelBytes = Screen.Pixels().size_bytes();
  Header.FileSize = sizeof(Header) + Header.PixelBytes;
  PoolBuffer File(Header.FileSize);
  if (!File)
    return {};
  std::memcpy(File.data(), &Header, sizeof(Header));
  const UINTN RowBytes = Screen.Width() * sizeof(raster::Pixel);
  for (int Row = 0; Row < Screen.Height(); ++Row)
    std::memcpy(&File[sizeof(Header) + Row * RowBytes], Screen.Row(Screen.Height() - 1 - Row), RowBytes);
  return File;
}

std::u16string MakeCapturePath(const VOLUME& Drive) {
  EFI_TIME Now = {};
  gRT->GetTime(&Now, nullptr);
  return FormatText(u"%s%02d%02d%02d%02d%02d%02d.BMP", Drive.Name, Now.Year % 100, Now.Month, Now.Day, Now.Hour,
                    Now.Minute, Now.Second);
}

void SaveCapture(const VOLUME_TABLE& Volumes, const std::u16string& Path, const PoolBuffer& File) {
  switch (File ? WriteVolumeFile(Volumes, Path, File.Span()) : WRITE_RESULT::NotWritten) {
    case WRITE_RESULT::Written:
      MessageBoxIdText(STR_CAPTURE_SAVED, FormatText(GetHiiText(STR_CAPTURE_SAVED_IN).c_str(), Path).c_str());
      break;
    case WRITE_RESULT::WriteProtected: MessageBoxIds(STR_CAPTURE_FAILED, STR_DRIVE_WRITE_PROTECTED); break;
    case WRITE_RESULT::NotCreated: MessageBoxIds(STR_CAPTURE_FAILED, STR_DRIVE_NOT_WRITABLE); break;
    case WRITE_RESULT::NotWritten: MessageBoxIds(STR_CAPTURE_FAILED, STR_DRIVE_FULL); break;
  }
}

void CaptureScreen() {
  const VOLUME_TABLE Volumes = ScanVolumes();
  if (Volumes.Usb.empty()) {
    MessageBoxIds(STR_CAPTURE_FAILED, STR_CAPTURE_NEEDS_DRIVE);
    return;
  }
  const PoolBuffer File = MakeScreenBmp(GetInvalidationManager().GetFrame());
  std::vector<std::u16string> Drives;
  for (const VOLUME& Drive : Volumes.Usb)
    Drives.push_back(Drive.NameWithSize);
  if (const std::optional<UINTN> Row = RunDevicePopup(kImageCaptureTitle, STR_CAPTURE_SELECT_DRIVE, Drives))
    SaveCapture(Volumes, MakeCapturePath(Volumes.Usb[*Row]), File);
}

}  // namespace

void OnScreenCaptureKey() {
  if (std::exchange(gCapturing, true))
    return;
  CaptureScreen();
  gCapturing = false;
}
