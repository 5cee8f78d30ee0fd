/*
 * Reads clocks, voltages, temperatures and fan speeds from the board's protocols and turns them
 * into texts for the screens. QueryHardwareInfo picks the protocol and field for a kind of value,
 * and FillMainPageInfo adds the unit, the decimals and the warning colour. A sensor or information
 * protocol that is absent reads as 0, and the formatting decides whether that shows as a number, a
 * warning or "N/A". The colours are escape sequences put in front of the text, and nothing here
 * resets them afterwards.
 */
#include "gsetup/readouts/board_readouts.h"

#include "build_settings.h"
#include "engine/board_hooks/board_helper.h"
#include "engine/support/hii_strings.h"
#include "engine/support/print.h"
#include "gsetup/fans/fan_settings.h"
#include "gsetup/readouts/storage_ports.h"
#include "gsetup/readouts/tuning_mode.h"
#include "gsetup/session/setup_settings.h"
#include "platform/firmware_version.h"
#include "platform/hardware.h"
#include "platform/protocols/board_information.h"
#include "platform/protocols/fan_variables.h"
#include "platform/protocols/hardware_monitor.h"
#include "string_ids.h"

namespace {

constexpr CHAR16 kWarningColour[] = u"\x1b[;42;m";
constexpr CHAR16 kLabelColour[] = u"\x1b[;37;m";
constexpr CHAR16 kValueColour[] = u"\x1b[;45;m";

constexpr size_t kLongestCpuName = 80;
constexpr size_t kLongestCpuNameLine = 37;

// Both ends are still normal.
struct NORMAL_RANGE {
  UINT64 Lowest;
  UINT64 Highest;
};

// Read selects a function pointer inside the protocol, so one helper serves temperatures, voltages
// and fans.
UINT64 ReadSensor(UINTN (*HARDWARE_MONITOR_PROTOCOL::*Read)(SENSOR), SENSOR Sensor) {
  const auto* Monitor = LocateProtocol<HARDWARE_MONITOR_PROTOCOL>();
  return Monitor ? (Monitor->*Read)(Sensor) : 0;
}

UINT64 ReadInformation(UINT32 HARDWARE_INFORMATION_PROTOCOL::*Field) {
  const auto* Information = LocateProtocol<HARDWARE_INFORMATION_PROTOCOL>();
  return Information ? Information->*Field : 0;
}

std::u16string WarnIf(bool Abnormal, const std::u16string& Text) {
  return Abnormal ? kWarningColour + Text : Text;
}

std::u16string FormatVoltage(HARDWARE_INFO Kind, NORMAL_RANGE Normal) {
  const UINT64 Millivolts = QueryHardwareInfo(Kind);
  // The padding to three digits matters: 1050 mV gives "1.050 V", and would read as 1.50 V without
  // it.
  return WarnIf(Millivolts < Normal.Lowest || Millivolts > Normal.Highest,
                FormatText(u"%d.%03d V", Millivolts / 1000, Millivolts % 1000));
}

std::u16string FormatTemperature(HARDWARE_INFO Kind, UINT64 TooHot) {
  const UINT64 Degrees = QueryHardwareInfo(Kind);
  return WarnIf(Degrees >= TooHot, FormatText(u"%d°C", Degrees));
}

std::u16string FormatFanSpeed(HARDWARE_INFO Kind, UINT8 LimitSetting, UINT64* Raw) {
  const UINT64 Speed = QueryHardwareInfo(Kind);
  // The caller gets the speed even when it is 0 and the text says "N/A".
  if (Raw)
    *Raw = Speed;
  if (Speed == 0)
    return kLabelColour + GetHiiText(STR_NOT_AVAILABLE);
  // The limit goes in steps of 100 RPM: a setting of 2 warns at 300 RPM and below, and a setting
  // of 0 turns the warning off.
  return WarnIf(LimitSetting != 0 && Speed <= (LimitSetting + 1U) * 100, FormatText(u"%d RPM", Speed));
}

std::u16string FormatRatio(UINT64 Thousandths) {
  std::u16string Text = FormatText(u"%d.%03d", Thousandths / 1000, Thousandths % 1000);
  // The point stops the loop, so zeros of the whole part survive: 40000 goes from "40.000" over
  // "40." to "40x", and 35250 becomes "35.25x".
  while (Text.back() == u'0')
    Text.pop_back();
  if (Text.back() == u'.')
    Text.pop_back();
  return Text + u'x';
}

std::u16string FormatCpuName() {
  const auto* Information = LocateProtocol<PROCESSOR_INFORMATION_PROTOCOL>();
  const PROCESSOR_RECORD* Processor = Information ? Information->GetProcessor() : nullptr;
  if (!Processor || !Processor->Name)
    return u" ";
  std::u16string Name = FormatText(u"%a", Processor->Name).substr(0, kLongestCpuName);
  // The search runs back from index 37, so the first line gets at most 37 characters and the blank
  // itself becomes the line break. A shorter name, or one without a blank that early, stays on one
  // line.
  if (const size_t Space = Name.rfind(u' ', kLongestCpuNameLine);
      Name.size() > kLongestCpuNameLine && Space != Name.npos)
    Name[Space] = u'\n';
  return Name;
}

}  // namespace

void RefreshBoardReadouts() {
  RememberOverclockState();
  SyncFanVariables();
  // The drive texts are gathered and kept, so GetStoragePortRecord shows the drives as they stood
  // at the last such call.
  FormatStoragePorts();
}

UINT64 QueryHardwareInfo(HARDWARE_INFO Kind) {
  using enum HARDWARE_INFO;
  using Information = HARDWARE_INFORMATION_PROTOCOL;
  using Monitor = HARDWARE_MONITOR_PROTOCOL;
  switch (Kind) {
    case CpuMhz: return ReadInformation(&Information::CpuMhz);
    case BaseClock: return ReadInformation(&Information::BaseClock);
    case CpuRatio: return ReadInformation(&Information::CpuRatio);
    case MemoryMhz: return ReadInformation(&Information::MemoryMhz);
    case MemoryMegabytes: return ReadInformation(&Information::MemoryMegabytes);
    // The monitor's value is in tenths of a degree and the division drops the remainder, so 859
    // gives 85.
    case CpuTemperature: return ReadSensor(&Monitor::ReadTemperature, SENSOR::CpuTemperature) / 10;
    case BoardTemperature: return ReadSensor(&Monitor::ReadTemperature, SENSOR::BoardTemperature) / 10;
    case CoreVoltage: return ReadSensor(&Monitor::ReadVoltage, SENSOR::CpuCoreVoltage);
    case Rail3V3: return ReadSensor(&Monitor::ReadVoltage, SENSOR::Rail3V3);
    case Rail5V: return ReadSensor(&Monitor::ReadVoltage, SENSOR::Rail5V);
    case Rail12V: return ReadSensor(&Monitor::ReadVoltage, SENSOR::Rail12V);
    case CpuFan: return ReadSensor(&Monitor::ReadFanSpeed, SENSOR::CpuFan);
    case ChassisFan: return ReadSensor(&Monitor::ReadFanSpeed, SENSOR::ChassisFan);
    case MemoryVoltage: {
      const auto* Regulator = LocateProtocol<VOLTAGE_PROTOCOL>(VOLTAGE_PROTOCOL::kMemoryGuid);
      return Regulator ? Regulator->ReadMillivolts() : 0;
    }
    // Kinds 16 to 19 are tested as a range, since 17 and 18 have no name in the enumeration. They
    // ask for SENSOR::None, and an unknown kind gives 0.
    default: return Kind >= FirstSpareFan && Kind <= ExtraFan ? ReadSensor(&Monitor::ReadFanSpeed, SENSOR::None) : 0;
  }
}

std::optional<std::u16string> FillMainPageInfo(MAIN_PAGE_INFO Kind, UINT64* Raw) {
  // The fan limits come from this variable, yet it is required for every kind, as is the setup
  // variable, so no text comes back until both are cached.
  const auto* Fans = FindCachedVariable<BREEZE_VARIABLE>(kBreezeVariableName, kSetupVariableGuid);
  if (!Fans || FindCachedVariable(kSetupVariableName, kSetupVariableGuid).empty())
    return std::nullopt;

  using enum MAIN_PAGE_INFO;
  using Info = HARDWARE_INFO;
  switch (Kind) {
    // The translated string is itself the format, so each translation has to take the board's name
    // first and the version second.
    case BoardModel: return FormatText(GetHiiText(STR_BOARD_AND_VERSION).c_str(), kBoardName, GetFirmwareVersion());
    case CpuName: return FormatCpuName();
    case CpuSpeed: return FormatText(u"%d MHz", QueryHardwareInfo(Info::CpuMhz));
    case BaseClock: {
      const UINT64 Tenths = QueryHardwareInfo(Info::BaseClock);
      // 998 tenths give "99.8 MHz".
      return FormatText(u"%d.%d MHz", Tenths / 10, Tenths % 10);
    }
    case CpuRatio: return FormatRatio(QueryHardwareInfo(Info::CpuRatio));
    case CoreVoltage: return FormatVoltage(Info::CoreVoltage, {0, 1630});
    case CpuTemperature: return FormatTemperature(Info::CpuTemperature, 85);
    case BoardTemperature: return FormatTemperature(Info::BoardTemperature, 60);
    case MemorySummary:
      return FormatText(u"%d MB (DDR4 %dMHz)", QueryHardwareInfo(Info::MemoryMegabytes),
                        QueryHardwareInfo(Info::MemoryMhz));
    case MemorySpeed: return FormatText(u"%d MHz", QueryHardwareInfo(Info::MemoryMhz));
    case MemoryVoltage: return FormatVoltage(Info::MemoryVoltage, {0, 2000});
    case SecondMemoryVoltage: return u"0.000 V";
    case MemorySize: return FormatText(u"%d MB", QueryHardwareInfo(Info::MemoryMegabytes));
    // The rails may stray by 10 % either way: 3300 mV gives 2970 to 3630. These ranges start above
    // 0, so a missing reading of 0 gets the warning colour, which it does not for core and memory
    // voltage, whose ranges start at 0.
    case Rail3V3: return FormatVoltage(Info::Rail3V3, {2970, 3630});
    case Rail5V: return FormatVoltage(Info::Rail5V, {4500, 5500});
    case Rail12V: return FormatVoltage(Info::Rail12V, {10800, 13200});
    // Raw is written for the three fan kinds alone and stays unchanged for the others.
    case CpuFan: return FormatFanSpeed(Info::CpuFan, Fans->Cpu.LowSpeedLimit, Raw);
    case ChassisFan: return FormatFanSpeed(Info::ChassisFan, Fans->Chassis.LowSpeedLimit, Raw);
    case ExtraFan: return FormatFanSpeed(Info::ExtraFan, Fans->Cpu.LowSpeedLimit, Raw);
  }
  return std::nullopt;
}

std::u16string FormatSlotLine(const std::u16string& Label, const std::u16string& Value) {
  return kLabelColour + Label + u": " + kValueColour + (Value.empty() ? GetHiiText(STR_NOT_AVAILABLE) : Value);
}

std::u16string FormatDimmSlots(UINT8 Slot) {
  // Two slots share a letter: slots 0 to 3 give A1, A2, B1 and B2.
  const std::u16string Label = FormatText(u"DIMM_%c%d", u'A' + Slot / 2, Slot % 2 + 1);
  const auto* Memory = LocateProtocol<MEMORY_INFORMATION_PROTOCOL>();
  MEMORY_MODULE_RECORD Module = {};
  if (!Memory || EFI_ERROR(Memory->GetModule(Slot, &Module)))
    return FormatSlotLine(Label, {});
  // The maker is copied at the full length of its array, so it needs no terminator.
  const std::u16string Maker(Module.Maker, std::size(Module.Maker));
  return FormatSlotLine(Label, FormatText(u"%s %dMB %dMHz", Maker, Module.Megabytes, Module.Mhz));
}

BOARD_STATUS ReadBoardStatusByte() {
  const auto* Status = LocateProtocol<BOARD_STATUS_PROTOCOL>();
  UINT8 Byte = 0;
  if (!Status || EFI_ERROR(Status->Read(BOARD_STATUS_PROTOCOL::kPlatformItem, &Byte)))
    return {};
  // A byte of 0x83 gives generation 3 with the flag set; bits 4 to 6 are dropped. The memory
  // readouts choose their registers by this generation.
  return {static_cast<UINT8>(Byte & 0x0F), (Byte & 0x80) != 0};
}

bool IsCpuFamily17Model08() {
  constexpr UINT32 kFamilyAndModel = 0xFF0FF0;
  // The mask drops the stepping, so 0x800F82 becomes 0x800F80. Base family 0xF plus extended
  // family 8 make 0x17, and extended model 0 with model 8 make 0x08.
  return (Cpuid(kExtendedSignatureLeaf).Eax & kFamilyAndModel) == 0x800F80;
}

bool GetSetupFlag() {
  // The setting is a prohibition, so 0 means that movement is allowed.
  return GetCachedSetup().DisableAnimation == 0;
}
