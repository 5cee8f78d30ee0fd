#include "forms/storage/form_set_driver.h"

#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "platform/memory.h"

namespace {

std::u16string DevicePathToText(const EFI_DEVICE_PATH_PROTOCOL* Path) {
  const auto* Converter = LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  if (!Path || !Converter)
    return {};
  const PoolString Text(Converter->ConvertDevicePathToText(Path, false, false));
  return std::u16string(TextView(Text.get()));
}

}  // namespace

EFI_HANDLE GetDriverHandle(EFI_HII_HANDLE HiiHandle) {
  EFI_HANDLE Driver = nullptr;
  if (!HiiHandle || EFI_ERROR(gHiiDatabase->GetPackageListHandle(gHiiDatabase, HiiHandle, &Driver)))
    return nullptr;
  return Driver;
}

const EFI_HII_CONFIG_ACCESS_PROTOCOL* GetConfigAccess(EFI_HII_HANDLE HiiHandle) {
  return HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(GetDriverHandle(HiiHandle));
}

const EFI_DEVICE_PATH_PROTOCOL* GetHandleDevicePath(EFI_HII_HANDLE HiiHandle) {
  return HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(GetDriverHandle(HiiHandle));
}

std::u16string GetDriverPathText(EFI_HII_HANDLE HiiHandle) {
  return DevicePathToText(GetHandleDevicePath(HiiHandle));
}
