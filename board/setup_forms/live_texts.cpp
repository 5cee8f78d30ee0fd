#include "board/setup_forms/live_texts.h"

#include "board/sensors/inventory.h"
#include "board/setup_forms/setup_forms.h"
#include "build_settings.h"
#include "engine/support/print.h"
#include "form_set_ids.h"
#include "platform/firmware_version.h"
#include "platform/protocols/hardware_monitor.h"

namespace board {
namespace {

using namespace form_set;

enum class UNIT { Celsius, Rpm, Volts };

struct SENSOR_ROW {
  EFI_QUESTION_ID Question;
  EFI_STRING_ID Reading;
  SENSOR Sensor;
  UNIT Unit;
};

constexpr SENSOR_ROW kSensorRows[] = {
    {QUESTION_CPU_TEMPERATURE, STR_CPU_TEMPERATURE_READING, SENSOR::CpuTemperature, UNIT::Celsius},
    {QUESTION_BOARD_TEMPERATURE, STR_BOARD_TEMPERATURE_READING, SENSOR::BoardTemperature, UNIT::Celsius},
    {QUESTION_CPU_FAN_SPEED, STR_CPU_FAN_SPEED_READING, SENSOR::CpuFan, UNIT::Rpm},
    {QUESTION_CHASSIS_FAN_SPEED, STR_CHASSIS_FAN_SPEED_READING, SENSOR::ChassisFan, UNIT::Rpm},
    {QUESTION_CORE_VOLTAGE_SENSOR, STR_CORE_VOLTAGE_SENSOR_READING, SENSOR::CpuCoreVoltage, UNIT::Volts},
    {QUESTION_RAIL_3V3, STR_RAIL_3V3_READING, SENSOR::Rail3V3, UNIT::Volts},
    {QUESTION_RAIL_5V, STR_RAIL_5V_READING, SENSOR::Rail5V, UNIT::Volts},
    {QUESTION_RAIL_12V, STR_RAIL_12V_READING, SENSOR::Rail12V, UNIT::Volts},
};

// The translations leave these strings out, so every language falls back to the English one.
void SetText(EFI_STRING_ID Id, const std::u16string& Text) {
  if (const auto* Strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>(); Strings && !Text.empty())
    Strings->SetString(Strings, SetupFormsHandle(), Id, "en-US", Text.c_str(), nullptr);
}

std::u16string ReadSensor(const SENSOR_ROW& Row) {
  const auto* Monitor = LocateProtocol<HARDWARE_MONITOR_PROTOCOL>();
  if (!Monitor)
    return u"N/A";
  if (Row.Unit == UNIT::Celsius)
    return FormatText(u"%d °C", Monitor->ReadTemperature(Row.Sensor) / 10);
  if (Row.Unit == UNIT::Rpm) {
    const UINTN Speed = Monitor->ReadFanSpeed(Row.Sensor);
    return Speed ? FormatText(u"%d RPM", Speed) : u"N/A";
  }
  const UINTN Millivolts = Monitor->ReadVoltage(Row.Sensor);
  return FormatText(u"%d.%03d V", Millivolts / 1000, Millivolts % 1000);
}

}  // namespace

void DescribeSystem() {
  SetText(STR_BOARD_MODEL_VALUE, FormatText(u"%a", kBoardName));
  SetText(STR_FIRMWARE_VERSION_VALUE, FormatText(u"%a", GetFirmwareVersion()));
  SetText(STR_BUILD_DATE_VALUE, FormatText(u"%a", kFirmwareDate));
  SetText(STR_PROCESSOR_VALUE, FormatText(u"%a", ProcessorName()));
  SetText(STR_TOTAL_MEMORY_VALUE, FormatText(u"%d MB", InstalledMegabytes()));
}

bool RefreshSensorRow(EFI_QUESTION_ID Question, SENSOR_DISPLAY Display) {
  for (const SENSOR_ROW& Row : kSensorRows) {
    if (Row.Question != Question)
      continue;
    // A display tag on the third option: mode D shows its text in place of the choice, and mode N lifts that.
    const std::u16string Reading = ReadSensor(Row);
    const CHAR16 Mode = Display == SENSOR_DISPLAY::Ignore ? u'N' : u'D';
    SetText(Row.Reading, FormatText(u"[:%c,%02X,B,---]%s", Mode, Reading.size(), Reading));
    return true;
  }
  return false;
}

}  // namespace board
