// A firmware image on its way to the flash. It is written by the flash driver that it brings with it, which takes the
// place of the platform's own for as long as this object lives.
#pragma once

#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/protocols/flash.h"

struct FIRMWARE_INFO {
  std::u16string Model;
  std::u16string Version;
  std::u16string Date;
};

// The model comes from the platform's flash driver, and is empty without one.
FIRMWARE_INFO GetRunningFirmwareInfo();

enum class ImageVerdict : UINT8 { Accepted, NotFirmware, NotForThisBoard };

class NewImage {
 public:
  explicit NewImage(ByteSpan File) : mFile(File) {}
  NewImage(const NewImage&) = delete;
  NewImage& operator=(const NewImage&) = delete;
  ~NewImage();

  // None of the image's code runs unless the running firmware's driver, if there is one, accepts the image.
  ImageVerdict LoadNewImageFlashDriver();
  // What the driver that refused the image says of it; empty when it said nothing.
  const std::u16string& RefusalReason() const { return mRefusal; }

  // These are for an accepted image.
  FIRMWARE_INFO GetInfo() const;
  // Locks the keyboard for good. On failure ErrorText says why.
  EFI_STATUS FlashImage(void (*ShowProgress)(UINT32 Done, UINT32 Total), std::u16string& ErrorText) const;

 private:
  struct INSTANCE {
    EFI_HANDLE Handle;
    FLASH_PROTOCOL* Interface;
  };
  static std::vector<INSTANCE> UninstallFlashProtocols();
  bool StartDriver(ByteSpan Driver);

  ByteSpan mFile;
  EFI_HANDLE mDriverImage = nullptr;
  bool mReplacedPlatformDriver = false;
  std::vector<INSTANCE> mPlatformInstances;
  FLASH_PROTOCOL* mDriver = nullptr;
  std::u16string mRefusal;
};

void LockKeyboard(bool ExtendedReset);
