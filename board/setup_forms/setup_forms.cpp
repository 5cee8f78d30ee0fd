#include "board/setup_forms/setup_forms.h"

#include "board/profiles/profiles.h"
#include "board/setup_forms/board_settings.h"
#include "board/setup_forms/live_texts.h"
#include "board/setup_forms/settings_store.h"
#include "engine/support/hii_strings.h"
#include "engine/support/variables.h"
#include "form_set_data.h"
#include "form_set_ids.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/driver_health.h"

namespace board {
namespace {

using namespace form_set;

constexpr UINT16 kSafeMillivolts = 1450;
constexpr UINT16 kRatedBaseClockMhz = 100;
constexpr UINT8 kRatedCoreRatio = 37;
constexpr UINT16 kHighestRatedMemoryMhz = 3466;

constexpr EFI_GUID kDriverHealthCountGuid = "41E3B7C8-6A09-4D52-B8F4-C95210AE6D37"_guid;

EFI_HII_HANDLE gForms;

// The driver-health page repeats its goto this many times.
void CountHealthDrivers() {
  const auto Count = static_cast<UINT16>(HandleList(EFI_DRIVER_HEALTH_PROTOCOL::kGuid).size());
  WriteVariable(u"DriverHealthCount", kDriverHealthCountGuid, kVolatileBootVariable, Count);
}

EFI_STATUS GetOverclockSettings(OVERCLOCK_SETTINGS& Settings) {
  return GetEditedSettings(kOverclockVariableName, kOverclockVariableGuid, MutableBytesOf(Settings));
}

EFI_STATUS CheckVoltage(UINT16 Millivolts) {
  OVERCLOCK_SETTINGS Settings{};
  if (Millivolts <= kSafeMillivolts || (!EFI_ERROR(GetOverclockSettings(Settings)) && Settings.AllowOvervoltage))
    return EFI_SUCCESS;
  if (const auto* Screen = LocateProtocol<POST_SCREEN_PROTOCOL>(); Screen && !EFI_ERROR(LocateHiiProtocols())) {
    UINT8 Choice = 0;
    Screen->ShowMessageDialog(GetHiiText(gForms, STR_OVERVOLTAGE_TITLE).c_str(),
                              GetHiiText(gForms, STR_OVERVOLTAGE_REFUSED).c_str(), kMessageBoxOk, &Choice);
  }
  return EFI_ACCESS_DENIED;
}

EFI_STATUS ReturnToRatedClocks() {
  OVERCLOCK_SETTINGS Settings{};
  if (EFI_STATUS Status = GetOverclockSettings(Settings); EFI_ERROR(Status))
    return Status;
  Settings.BaseClockMhz = kRatedBaseClockMhz;
  Settings.CoreRatio = kRatedCoreRatio;
  if (Settings.MemoryMhz > kHighestRatedMemoryMhz)
    Settings.MemoryMhz = 0;
  return SetEditedSettings(kOverclockVariableName, kOverclockVariableGuid, BytesOf(Settings));
}

EFI_STATUS OnChanging(EFI_QUESTION_ID Question, const EFI_IFR_TYPE_VALUE& Value) {
  if (Question == QUESTION_CORE_VOLTAGE_OVERRIDE || Question == QUESTION_DRAM_VOLTAGE)
    return CheckVoltage(Value.u16);
  return RefreshSensorRow(Question, SENSOR_DISPLAY{Value.u8}) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS OnChanged(EFI_QUESTION_ID Question, const EFI_IFR_TYPE_VALUE& Value) {
  if (Question == QUESTION_OVERCLOCK_TUNER && OVERCLOCK_TUNER{Value.u8} == OVERCLOCK_TUNER::Auto)
    return ReturnToRatedClocks();
  if (Question == QUESTION_OVERCLOCK_PROFILES)
    return OpenProfilePage();
  return EFI_UNSUPPORTED;
}

EFI_STATUS Callback(const EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION Action, EFI_QUESTION_ID Question, UINT8,
                    EFI_IFR_TYPE_VALUE* Value, EFI_BROWSER_ACTION_REQUEST*) {
  // The browser opens every interactive question at once; one of them stands for the whole form set.
  if (Action == EFI_BROWSER_ACTION_FORM_OPEN && Question == QUESTION_OVERCLOCK_TUNER) {
    DescribeSystem();
    CountHealthDrivers();
    return EFI_SUCCESS;
  }
  if (!Value)
    return EFI_INVALID_PARAMETER;
  switch (Action) {
    case EFI_BROWSER_ACTION_RETRIEVE:
      return RefreshSensorRow(Question, SENSOR_DISPLAY{Value->u8}) ? EFI_SUCCESS : EFI_UNSUPPORTED;
    case EFI_BROWSER_ACTION_CHANGING: return OnChanging(Question, *Value);
    case EFI_BROWSER_ACTION_CHANGED: return OnChanged(Question, *Value);
    default: return EFI_UNSUPPORTED;
  }
}

EFI_HII_CONFIG_ACCESS_PROTOCOL gConfigAccess = {
    .ExtractConfig = [](auto*, const CHAR16* Request, const CHAR16** Progress,
                        CHAR16** Results) { return ExtractSettings(Request, Progress, Results); },
    .RouteConfig = [](auto*, const CHAR16* Configuration,
                      const CHAR16** Progress) { return RouteSettings(Configuration, Progress); },
    .Callback = Callback,
};

FORMS_DEVICE_PATH gDevicePath = kFormsDevicePath;

}  // namespace

EFI_STATUS StartSetupForms() {
  const auto* Database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (!Database || !LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>())
    return EFI_NOT_READY;
  if (EFI_STATUS Status = CreateSettingsStores(); EFI_ERROR(Status))
    return Status;
  EFI_HANDLE Driver = nullptr;
  if (EFI_STATUS Status = InstallProtocol(Driver, &gDevicePath.Vendor.Header); EFI_ERROR(Status))
    return Status;
  EFI_STATUS Status = InstallProtocol(Driver, &gConfigAccess);
  if (!EFI_ERROR(Status))
    Status = Database->NewPackageList(Database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(kPackageList),
                                      Driver, &gForms);
  if (EFI_ERROR(Status)) {
    UninstallProtocol(Driver, &gConfigAccess);
    UninstallProtocol(Driver, &gDevicePath.Vendor.Header);
  }
  return Status;
}

EFI_HII_HANDLE SetupFormsHandle() {
  return gForms;
}

}  // namespace board
