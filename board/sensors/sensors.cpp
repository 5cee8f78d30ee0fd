#include "board/sensors/sensors.h"

#include "board/fans/fan_chip.h"
#include "board/sensors/inventory.h"
#include "board/sensors/memory_profile.h"
#include "board/setup_forms/board_settings.h"
#include "engine/support/variables.h"
#include "platform/protocols/board_information.h"
#include "platform/protocols/hardware_monitor.h"

namespace board {
namespace {

constexpr UINT32 kStockBaseClockMhz = 100;
constexpr UINT32 kStockRatio = 37'000;
constexpr UINT32 kBoostedRatio = 39'500;
constexpr UINT32 kSavingRatio = 30'000;
constexpr UINT32 kStockMemoryMhz = 2133;
constexpr UINTN kStockMemoryMillivolts = 1200;
constexpr UINTN kStockSocMillivolts = 1000;
constexpr UINT8 kControllerGeneration = 2;

OVERCLOCK_SETTINGS gSettings;
HARDWARE_INFORMATION_PROTOCOL gClocks;
PROCESSOR_RECORD gProcessor;

HARDWARE_INFORMATION_PROTOCOL WorkOutClocks() {
  const bool Manual = gSettings.Tuner == OVERCLOCK_TUNER::Manual;
  const UINT32 BaseMhz = Manual ? gSettings.BaseClockMhz : kStockBaseClockMhz;
  const UINT32 Ratio = Manual                              ? gSettings.CoreRatio * 1000U
                       : gSettings.Shared.PerformanceBoost ? kBoostedRatio
                       : gSettings.Shared.PowerSaving      ? kSavingRatio
                                                           : kStockRatio;
  return {.CpuMhz = BaseMhz * Ratio / 1000,
          .BaseClock = BaseMhz * 10,
          .CpuRatio = Ratio,
          .MemoryMhz = gSettings.MemoryMhz ? gSettings.MemoryMhz : kStockMemoryMhz,
          .MemoryMegabytes = InstalledMegabytes()};
}

// Climbs from 0 to Height and falls back, once in each period of the real-time clock.
UINTN Drift(UINTN PeriodSeconds, UINTN Height) {
  EFI_TIME Now = {};
  gRT->GetTime(&Now, nullptr);
  const UINTN Phase = ((Now.Hour * 60U + Now.Minute) * 60U + Now.Second) % PeriodSeconds;
  return 2 * Height * (2 * Phase < PeriodSeconds ? Phase : PeriodSeconds - Phase) / PeriodSeconds;
}

UINTN CoreMillivolts() {
  const UINTN Requested = 460 + gClocks.CpuMhz / 5;
  const UINTN Set = gSettings.CoreVoltageMode == VOLTAGE_MODE::Manual   ? gSettings.CoreMillivolts
                    : gSettings.CoreVoltageMode == VOLTAGE_MODE::Offset ? Requested + gSettings.CoreOffsetMillivolts
                                                                        : Requested;
  return Set + Drift(7, 16);
}

UINTN ReadTemperature(SENSOR Sensor) {
  if (Sensor == SENSOR::BoardTemperature)
    return 310 + Drift(240, 25);
  if (Sensor != SENSOR::CpuTemperature)
    return 0;
  // The heat goes with the clock and the square of the voltage, on top of the room's 22 degrees.
  const UINTN Millivolts = CoreMillivolts();
  return 220 + gClocks.CpuMhz * Millivolts * Millivolts / 36'000'000 + Drift(90, 110) + Drift(23, 50);
}

UINTN ReadVoltage(SENSOR Sensor) {
  switch (Sensor) {
    case SENSOR::CpuCoreVoltage: return CoreMillivolts();
    case SENSOR::Rail3V3: return 3296 + Drift(13, 24);
    case SENSOR::Rail5V: return 5000 + Drift(17, 40);
    case SENSOR::Rail12V: return 12'000 + Drift(11, 96);
    default: return 0;
  }
}

UINTN ReadFanSpeed(SENSOR Sensor) {
  if (Sensor != SENSOR::CpuFan && Sensor != SENSOR::ChassisFan)
    return 0;
  return SimulatedFanSpeed(Sensor == SENSOR::CpuFan ? 1 : 2, ReadTemperature(SENSOR::CpuTemperature));
}

// The memory is shown as a pair of modules, in the second slot of each channel.
EFI_STATUS GetModule(UINT8 Slot, MEMORY_MODULE_RECORD* Module) {
  if (Slot != 1 && Slot != 3)
    return EFI_NOT_FOUND;
  *Module = {u"Orbis", gClocks.MemoryMegabytes / 2, gClocks.MemoryMhz};
  return EFI_SUCCESS;
}

EFI_STATUS ReadStatus(UINT16 Item, UINT8* Value) {
  *Value = kControllerGeneration;
  return Item == BOARD_STATUS_PROTOCOL::kPlatformItem ? EFI_SUCCESS : EFI_NOT_FOUND;
}

HARDWARE_MONITOR_PROTOCOL gMonitor = {ReadTemperature, ReadVoltage, ReadFanSpeed};
PROCESSOR_INFORMATION_PROTOCOL gProcessorInformation = {[]() -> const PROCESSOR_RECORD* { return &gProcessor; }};
MEMORY_INFORMATION_PROTOCOL gMemoryInformation = {GetModule};
BOARD_STATUS_PROTOCOL gStatus = {ReadStatus};
VOLTAGE_PROTOCOL gCoreRegulator = {CoreMillivolts};
VOLTAGE_PROTOCOL gSocRegulator = {
    []() -> UINTN { return gSettings.SocMillivolts ? gSettings.SocMillivolts : kStockSocMillivolts; }};
VOLTAGE_PROTOCOL gMemoryRegulator = {
    []() -> UINTN { return gSettings.DramMillivolts ? gSettings.DramMillivolts : kStockMemoryMillivolts; }};

}  // namespace

EFI_STATUS StartSensors() {
  gSettings =
      ReadVariable<OVERCLOCK_SETTINGS>(kOverclockVariableName, kOverclockVariableGuid).value_or(OVERCLOCK_SETTINGS{});
  gClocks = WorkOutClocks();
  gProcessor.Name = ProcessorName();

  // Setup does without any of these, so one that cannot be installed is no reason to withdraw the others.
  EFI_HANDLE Handle = nullptr;
  InstallProtocol(Handle, &gClocks);
  InstallProtocol(Handle, &gMonitor);
  InstallProtocol(Handle, &gProcessorInformation);
  InstallProtocol(Handle, &gMemoryInformation);
  InstallProtocol(Handle, &gStatus);
  InstallProtocol(Handle, &gCoreRegulator, VOLTAGE_PROTOCOL::kCoreGuid);
  InstallProtocol(Handle, &gSocRegulator, VOLTAGE_PROTOCOL::kSocGuid);
  InstallProtocol(Handle, &gMemoryRegulator, VOLTAGE_PROTOCOL::kMemoryGuid);
  InstallMemoryProfiles(Handle);
  StartFanChip();
  return EFI_SUCCESS;
}

}  // namespace board
