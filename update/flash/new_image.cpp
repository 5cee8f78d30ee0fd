#include "update/flash/new_image.h"

#include "build_settings.h"
#include "engine/support/print.h"
#include "platform/byte_reader.h"
#include "platform/firmware_version.h"
#include "platform/protocols/console_control.h"
#include "platform/uefi/console.h"
#include "platform/uefi/firmware_volume.h"
#include "update/image/image_walker.h"

namespace {

// What these two mean is the flash driver's business.
constexpr UINT32 kUpdateFlags = 0x40101;
constexpr UINTN kUpdateMode = 0x10;

constexpr UINTN kLongestDriverText = 255;
constexpr UINTN kSettleMicroseconds = 500'000;

// The driver's progress callback has no context.
struct {
  const UINT32* Counter;
  UINT32 Start;
  void (*Show)(UINT32 Done, UINT32 Total);
} gProgress;

void FlashProgressCallback() {
  if (const UINT32 Done = gProgress.Start - *gProgress.Counter; Done <= gProgress.Start)
    gProgress.Show(Done, gProgress.Start);
}

std::u16string DriverText(const CHAR8* Text) {
  std::u16string Wide;
  while (Text && *Text && Wide.size() < kLongestDriverText)
    Wide += static_cast<CHAR16>(static_cast<UINT8>(*Text++));
  return Wide;
}

// The firmware in a file, behind any capsule header. Empty when a driver, which is told no size, could be led past the
// file's end, and when a volume has a header that the board's loader would refuse.
ByteSpan ImageIn(ByteSpan File) {
  const auto Header = ByteReader(File).Read<UPDATE_CAPSULE_HEADER>();
  if (Header.CapsuleGuid != UPDATE_CAPSULE_HEADER::kGuid)
    return VolumesAreWhole(File) ? File : ByteSpan();
  if (Header.ImageOffset >= File.size() || Header.CapsuleImageSize > File.size())
    return {};
  const ByteSpan Image = Header.CapsuleImageSize == File.size() ? File.subspan(Header.ImageOffset) : File;
  return VolumesAreWhole(Image) ? Image : ByteSpan();
}

// On refusal, Reason has what the driver says of it.
bool CheckImageWithFlashDriver(ByteSpan File, const FLASH_PROTOCOL& Driver, std::u16string& Reason) {
  *Driver.Info->Flags = kUpdateFlags;
  if (Driver.Check(
          File.data(), [] {}, kUpdateMode) == 0)
    return true;
  Reason = DriverText(Driver.Info->ErrorText);
  return false;
}

}  // namespace

FIRMWARE_INFO GetRunningFirmwareInfo() {
  const auto* Driver = LocateProtocol<FLASH_PROTOCOL>();
  return {Driver ? DriverText(Driver->Info->Model) : u"", DriverText(GetFirmwareVersion()), DriverText(kFirmwareDate)};
}

NewImage::~NewImage() {
  if (!mReplacedPlatformDriver)
    return;
  if (mDriverImage)
    gBS->UnloadImage(mDriverImage);
  UninstallFlashProtocols();
  for (auto& [Handle, Interface] : mPlatformInstances) {
    // A handle goes with its last protocol.
    if (EFI_HANDLE Fresh = nullptr; EFI_ERROR(InstallProtocol(Handle, Interface)))
      InstallProtocol(Fresh, Interface);
  }
}

ImageVerdict NewImage::LoadNewImageFlashDriver() {
  ImageWalker Walker;
  const std::optional<ByteSpan> Driver =
      Walker.FindSectionInFile(ImageIn(mFile), kFlashDriverFileGuid, EFI_SECTION_PE32);
  if (!Driver || Driver->empty())
    return ImageVerdict::NotFirmware;
  if (const auto* Running = LocateProtocol<FLASH_PROTOCOL>();
      Running && !CheckImageWithFlashDriver(mFile, *Running, mRefusal))
    return ImageVerdict::NotForThisBoard;
  if (!StartDriver(*Driver))
    return ImageVerdict::NotFirmware;
  mDriver = LocateProtocol<FLASH_PROTOCOL>();
  return mDriver && CheckImageWithFlashDriver(mFile, *mDriver, mRefusal) ? ImageVerdict::Accepted
                                                                         : ImageVerdict::NotForThisBoard;
}

FIRMWARE_INFO NewImage::GetInfo() const {
  const FLASH_INFO_BLOCK& Info = *mDriver->Info;
  return {DriverText(Info.Model), DriverText(Info.VersionStart) + DriverText(Info.VersionEnd), DriverText(Info.Date)};
}

EFI_STATUS NewImage::FlashImage(void (*ShowProgress)(UINT32, UINT32), std::u16string& ErrorText) const {
  LockKeyboard(false);
  const FLASH_INFO_BLOCK& Info = *mDriver->Info;
  gProgress = {Info.ProgressCounter, *Info.ProgressCounter, ShowProgress};
  *Info.Flags = kUpdateFlags;
  if (mDriver->Flash(mFile.data(), FlashProgressCallback, kUpdateMode) != 0) {
    ErrorText = DriverText(Info.ErrorText);
    return EFI_UNSUPPORTED;
  }
  gBS->Stall(kSettleMicroseconds);
  return EFI_SUCCESS;
}

std::vector<NewImage::INSTANCE> NewImage::UninstallFlashProtocols() {
  std::vector<INSTANCE> Removed;
  for (EFI_HANDLE Handle : HandleList(FLASH_PROTOCOL::kGuid)) {
    if (auto* Interface = HandleProtocol<FLASH_PROTOCOL>(Handle); !EFI_ERROR(UninstallProtocol(Handle, Interface)))
      Removed.push_back({Handle, Interface});
  }
  return Removed;
}

bool NewImage::StartDriver(ByteSpan Driver) {
  EFI_HANDLE Image = nullptr;
  const EFI_STATUS Status = gBS->LoadImage(false, gImageHandle, nullptr, Driver.data(), Driver.size(), &Image);
  if (Status == EFI_SECURITY_VIOLATION)
    gBS->UnloadImage(Image);
  if (EFI_ERROR(Status))
    return false;
  mPlatformInstances = UninstallFlashProtocols();
  mReplacedPlatformDriver = true;
  if (EFI_ERROR(gBS->StartImage(Image, nullptr, nullptr)))
    return false;
  mDriverImage = Image;
  return true;
}

void LockKeyboard(bool ExtendedReset) {
  if (auto* Console = LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>())
    Console->LockStdIn(Console, kConsoleLockPassword);
  if (gST->ConIn)
    gST->ConIn->Reset(gST->ConIn, ExtendedReset);
}
