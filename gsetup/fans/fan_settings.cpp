#include "gsetup/fans/fan_settings.h"

#include "engine/board_hooks/board_helper.h"
#include "gsetup/fans/fan_profiles.h"
#include "gsetup/fans/fan_programming.h"
#include "platform/hardware.h"
#include "platform/uefi/services.h"

namespace {

// The chipset pin that chooses how the chassis header is driven.
constexpr UINTN kChassisDriveEnable = 0xFEC30000;
constexpr UINTN kChassisDriveLevel = 0xFEC30008;
constexpr UINT32 kChassisDrivePin = 1 << 3;

struct FAN_RECORDS {
  FAN_PROFILE_RECORD& Profile(bool UsePwm) { return UsePwm ? Pwm : Dc; }

  FAN_PROFILE_RECORD Dc;
  FAN_PROFILE_RECORD Pwm;
  FAN_PROFILE_RECORD Live;
};

FAN_RECORDS gCpuFan;
FAN_RECORDS gChassisFan;

FAN_RECORDS& RecordsOf(FanKind Kind) {
  return Kind == FanKind::Cpu ? gCpuFan : gChassisFan;
}

// All zero when it is missing, which for the settings means full speed.
template <typename T>
T CopyFanVariable(const CHAR16* Name) {
  const T* Cached = FindCachedVariable<T>(Name, kSetupVariableGuid);
  return Cached ? *Cached : T{};
}

void SwitchChassisDrive(bool Pwm) {
  if (Pwm) {
    MmioWrite32(kChassisDriveEnable, MmioRead32(kChassisDriveEnable) | kChassisDrivePin);
    MmioWrite32(kChassisDriveLevel, MmioRead32(kChassisDriveLevel) & ~kChassisDrivePin);
  } else {
    MmioWrite32(kChassisDriveEnable, MmioRead32(kChassisDriveEnable) & ~kChassisDrivePin);
  }
}

// Full speed is a control mode, and leaves the profile for when control is turned on again.
void StorePreset(FAN_HEADER_SETTINGS& Header, FanPreset Preset, bool Pwm) {
  if (Preset == FanPreset::FullSpeed) {
    Header.Mode = FAN_CONTROL_MODE::FullSpeed;
    return;
  }
  Header.Mode = Pwm ? FAN_CONTROL_MODE::Pwm : FAN_CONTROL_MODE::Dc;
  Header.Profile = static_cast<FAN_STORED_PROFILE>(Preset);
}

}  // namespace

void SyncFanVariables() {
  const FAN_VARIABLES Variables =
      FAN_VARIABLES::With(CopyFanVariable<BREEZE_VARIABLE>(kBreezeVariableName),
                          CopyFanVariable<BREEZE_CONFIG_VARIABLE>(kBreezeConfigVariableName));
  for (const FanKind Kind : {FanKind::Cpu, FanKind::Chassis}) {
    FAN_RECORDS& Fan = RecordsOf(Kind);
    Fan.Dc = BuildFanProfile(Variables, Kind, false);
    Fan.Pwm = BuildFanProfile(Variables, Kind, true);
    Fan.Live = Fan.Profile(UsesPwmProfile(Variables, Kind));
  }
  EFI_HANDLE Handle = nullptr;
  InstallProtocol(Handle, &gCpuFan.Live);
}

const FAN_PROFILE_RECORD& GetLiveFanProfile(FanKind Kind) {
  return RecordsOf(Kind).Live;
}

void LoadFanProfile(FanKind Kind, bool Pwm) {
  if (Kind == FanKind::Chassis)
    SwitchChassisDrive(Pwm);
  RecordsOf(Kind).Live = RecordsOf(Kind).Profile(Pwm);
}

void ApplyFanSettings(FanKind Kind, FanPreset Preset, const FAN_CURVE& Points, FanControlType Type, bool FanOff) {
  auto* const Settings = FindCachedVariable<BREEZE_VARIABLE>(kBreezeVariableName, kSetupVariableGuid);
  if (!Settings)
    return;
  FAN_HEADER_SETTINGS& Header = Kind == FanKind::Cpu ? Settings->Cpu : Settings->Chassis;
  const bool Pwm = Type == FanControlType::Pwm;
  FAN_PROFILE_RECORD& Live = RecordsOf(Kind).Live;
  FAN_PROFILE_RECORD& Profile = RecordsOf(Kind).Profile(Pwm);
  if (Type == FanControlType::Fixed)
    Profile.ControlType = FanControlType::Dc;

  StorePreset(Header, Preset, Pwm);
  Live.Preset = Preset;
  if (Preset == FanPreset::Manual) {
    Live.Manual = Profile.Manual = Points;
    StoreManualCurve(Header, Pwm, Points, Live.MinimumDuty);
    if (Profile.FanOffAvailable)
      Header.AllowFanOff = Live.FanOff = Profile.FanOff = FanOff;
  }

  if (Kind == FanKind::Cpu)
    ProgramCpuFanPreset(Profile, Preset);
  else
    ProgramChassisFanPreset(Profile, Preset, Pwm && FanOff);
}
