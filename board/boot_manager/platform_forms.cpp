#include "board/boot_manager/platform_forms.h"

#include "engine/support/config_strings.h"
#include "engine/support/device_paths.h"
#include "engine/support/strings.h"
#include "platform/uefi/hii.h"

namespace board {
namespace {

using ConfigAccess = EFI_HII_CONFIG_ACCESS_PROTOCOL;

constexpr EFI_GUID kPlatformDriverGuid = "D9DCC5DF-4007-435E-9098-8970935504B2"_guid;
constexpr std::u16string_view kStoreName = u"MainFormState";
constexpr std::u16string_view kVariableName = u"PlatformConfig";

ConfigAccess gOriginal;

std::u16string Renamed(const CHAR16* Config, std::u16string_view From, std::u16string_view To) {
  std::u16string Text(TextView(Config));
  const std::u16string Name = NameToConfigHex(From);
  if (const size_t Position = Text.find(Name); Position != Text.npos)
    Text.replace(Position, Name.size(), NameToConfigHex(To));
  return Text;
}

// Progress must point into the caller's own text.
EFI_STATUS Finish(EFI_STATUS Status, const CHAR16* Config, const CHAR16** Progress) {
  *Progress = EFI_ERROR(Status) ? Config : Config + StringLength(Config);
  return Status;
}

EFI_STATUS ExtractConfig(const ConfigAccess* This, const CHAR16* Request, const CHAR16** Progress, CHAR16** Results) {
  EFI_STATUS Status = gOriginal.ExtractConfig(This, Request, Progress, Results);
  if (Status != EFI_NOT_FOUND || !Request)
    return Status;
  Status = gOriginal.ExtractConfig(This, Renamed(Request, kStoreName, kVariableName).c_str(), Progress, Results);
  if (!EFI_ERROR(Status)) {
    const PoolString Answer(*Results);
    *Results = DuplicateString(Renamed(Answer.get(), kVariableName, kStoreName)).release();
    Status = *Results ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  }
  return Finish(Status, Request, Progress);
}

EFI_STATUS RouteConfig(const ConfigAccess* This, const CHAR16* Configuration, const CHAR16** Progress) {
  const EFI_STATUS Status = gOriginal.RouteConfig(This, Configuration, Progress);
  if (Status != EFI_NOT_FOUND)
    return Status;
  return Finish(gOriginal.RouteConfig(This, Renamed(Configuration, kStoreName, kVariableName).c_str(), Progress),
                Configuration, Progress);
}

}  // namespace

void MendPlatformForms() {
  const VENDOR_DEVICE_PATH Wanted = {.Guid = kPlatformDriverGuid};
  for (EFI_HANDLE Handle : HandleList(ConfigAccess::kGuid)) {
    const EFI_DEVICE_PATH_PROTOCOL* Path = DevicePathOfHandle(Handle);
    if (!Path || DevicePathByteLength(Path) < sizeof(Wanted) || std::memcmp(Path, &Wanted, sizeof(Wanted)) != 0)
      continue;
    ConfigAccess& Access = *HandleProtocol<ConfigAccess>(Handle);
    gOriginal = Access;
    Access.ExtractConfig = ExtractConfig;
    Access.RouteConfig = RouteConfig;
    return;
  }
}

}  // namespace board
