/*
 * Plays a fan controller in memory: protocol reads and writes go to an array of registers, and a
 * fan's speed is worked out from them whenever it is asked for, so a register write shows in the
 * next speed. At the start the stored settings, or defaults where none can be read, are turned
 * into profiles and programmed. Nothing is measured: the detected fans and the calibration results
 * are constants written to variables.
 */
#include "board/fans/fan_chip.h"

#include <algorithm>

#include "engine/support/events.h"
#include "engine/support/variables.h"
#include "gsetup/fans/fan_profiles.h"
#include "gsetup/fans/fan_programming.h"

namespace board {
namespace {

constexpr UINT8 kBankCount = 3;
constexpr size_t kBankSize = 256;
constexpr int kTenths = 10;

constexpr UINTN kCpuFanTopSpeed = 2400;
constexpr UINTN kChassisFanTopSpeed = 1500;

// The cooler has a three-pin fan and the case a four-pin one. Below these duties they stall.
constexpr MONITOR_FEATURES kDetectedFans = {.CpuFanIsPwm = 0, .ChassisFanIsPwm = 1};
constexpr FAN_CALIBRATE_DATA kLeastTurningPercent = {.Cpu = 15, .Chassis = 18};

UINT8 gRegisters[kBankCount][kBankSize];
EFI_EVENT gCalibrationEvent;

// Another bank reads as 0. The index needs no check, since a UINT8 cannot pass the 256 registers
// of a bank.
void ReadRegister(UINT8 Bank, UINT8 Register, UINT8* Value) {
  *Value = Bank < kBankCount ? gRegisters[Bank][Register] : 0;
}

void WriteRegister(UINT8 Bank, UINT8 Register, UINT8 Value) {
  if (Bank < kBankCount)
    gRegisters[Bank][Register] = Value;
}

FAN_CONTROL_PROTOCOL gFanControl = {.ReadRegister = ReadRegister, .WriteRegister = WriteRegister};

int ValueOf(FAN_REGISTER Register) {
  return gRegisters[Register.Bank][Register.Index];
}

// The register holds whole degrees as a signed byte: 0xFB is -5 and gives -50.
int TenthsOf(FAN_REGISTER Temperature) {
  return static_cast<INT8>(ValueOf(Temperature)) * kTenths;
}

int DutyAt(const FAN_REGISTER_SET& Fan, int Tenths) {
  if (Tenths < TenthsOf(Fan.OffTemperature))
    return 0;
  if (Tenths >= TenthsOf(Fan.FullTemperature))
    return kFanFullDuty;

  const int Start = TenthsOf(Fan.StartTemperature);
  // Without the enable bit the bend moves to the current temperature, which leaves the second
  // slope nothing to act on.
  const int Bend = ValueOf(Fan.SecondSlope) & kFanEnableBit ? TenthsOf(Fan.SecondTemperature) : Tenths;
  const int FirstSlope = ValueOf(Fan.Slope) & kFanSlopeMask;
  // The second slope is kept as a difference from the first.
  const int SecondSlope = (FirstSlope + ValueOf(Fan.SecondSlope)) & kFanSlopeMask;
  // With a start at 40 degrees and a bend at 60, 650 tenths count 200 on the first slope and 50 on
  // the second. Below the start the first term stays 0 instead of lowering the start duty.
  const int Rise = FirstSlope * std::max(std::min(Tenths, Bend) - Start, 0) + SecondSlope * std::max(Tenths - Bend, 0);
  return std::min<int>(ValueOf(Fan.StartDuty) + Rise / (kFanSlopeUnit * kTenths), kFanFullDuty);
}

FAN_VARIABLES ReadStoredSettings() {
  return FAN_VARIABLES::With(
      ReadVariable<BREEZE_VARIABLE>(kBreezeVariableName, kSetupVariableGuid).value_or(BREEZE_VARIABLE{}),
      ReadVariable<BREEZE_CONFIG_VARIABLE>(kBreezeConfigVariableName, kSetupVariableGuid)
          .value_or(BREEZE_CONFIG_VARIABLE{}));
}

void ProgramStoredSettings() {
  const FAN_VARIABLES Stored = ReadStoredSettings();
  const bool CpuPwm = UsesPwmProfile(Stored, FanKind::Cpu);
  FAN_PROFILE_RECORD Cpu = BuildFanProfile(Stored, FanKind::Cpu, CpuPwm);
  Cpu.ControlType = CpuPwm ? FanControlType::Pwm : FanControlType::Dc;
  ProgramCpuFanPreset(Cpu, Cpu.Preset);

  const FAN_PROFILE_RECORD Chassis =
      BuildFanProfile(Stored, FanKind::Chassis, UsesPwmProfile(Stored, FanKind::Chassis));
  ProgramChassisFanPreset(Chassis, Chassis.Preset, Chassis.FanOff);
}

void Calibrate(EFI_EVENT, void*) {
  constexpr UINT32 kStored = EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS;
  WriteVariable(kFanCalibrateDataName, kFanCalibrateDataGuid, kStored, kLeastTurningPercent);
  WriteVariable(kFanCalibrateFlagName, kSetupVariableGuid, kStored,
                FAN_CALIBRATE_FLAG{.Cpu = FAN_CALIBRATION::Dc, .Chassis = FAN_CALIBRATION::Pwm});
}

}  // namespace

EFI_STATUS StartFanChip() {
  EFI_HANDLE Handle = nullptr;
  if (const EFI_STATUS Status = InstallProtocol(Handle, &gFanControl); EFI_ERROR(Status))
    return Status;
  // Without the non-volatile attribute this is gone after a reset, so each start writes it again.
  WriteVariable(kMonitorFeaturesName, kSetupVariableGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS, kDetectedFans);
  ProgramStoredSettings();
  return CreateProtocolNotify(&gCalibrationEvent, kFanCalibrationRequestGuid, Calibrate);
}

UINTN SimulatedFanSpeed(UINT8 Fan, UINTN CpuTenths) {
  const bool IsCpu = ChipFan{Fan} == ChipFan::Cpu;
  if (!IsCpu && ChipFan{Fan} != ChipFan::Chassis)
    return 0;
  const auto Duty = static_cast<UINTN>(DutyAt(FAN_REGISTER_SET::Of(ChipFan{Fan}), static_cast<int>(CpuTenths)));
  // At half duty the CPU fan turns at 1200 and the chassis fan at 750.
  const UINTN StallDuty = (IsCpu ? kLeastTurningPercent.Cpu : kLeastTurningPercent.Chassis) * kFanFullDuty / 100U;
  return Duty < StallDuty ? 0 : Duty * (IsCpu ? kCpuFanTopSpeed : kChassisFanTopSpeed) / kFanFullDuty;
}

}  // namespace board
