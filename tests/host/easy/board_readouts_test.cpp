#include "gsetup/readouts/board_readouts.h"

#include "engine/board_hooks/board_helper.h"
#include "gsetup/readouts/dram_readouts.h"
#include "platform/protocols/board_information.h"
#include "platform/protocols/fan_variables.h"
#include "tests/host/easy/easy_fixture.h"

namespace {

using enum MAIN_PAGE_INFO;
using BoardReadouts = WithSensors;

const std::string kWarning = "\x1b[;42;m";

std::string Text(MAIN_PAGE_INFO Kind) {
  return rig::ToUtf8(FillMainPageInfo(Kind).value_or(u"nothing"));
}

TEST_F(BoardReadouts, WarnJustOutsideTheNormalRanges) {
  EXPECT_EQ(Text(CpuTemperature), "nothing");  // the settings are not cached yet
  Enter();
  const struct {
    MAIN_PAGE_INFO Kind;
    SENSOR Sensor;
    UINTN Reading;
    std::string Expected;
  } kCases[] = {
      {CpuTemperature, SENSOR::CpuTemperature, 849, "84°C"},
      {CpuTemperature, SENSOR::CpuTemperature, 850, kWarning + "85°C"},
      {BoardTemperature, SENSOR::BoardTemperature, 599, "59°C"},
      {BoardTemperature, SENSOR::BoardTemperature, 600, kWarning + "60°C"},
      {CoreVoltage, SENSOR::CpuCoreVoltage, 1630, "1.630 V"},
      {CoreVoltage, SENSOR::CpuCoreVoltage, 1631, kWarning + "1.631 V"},
      {Rail3V3, SENSOR::Rail3V3, 2969, kWarning + "2.969 V"},
      {Rail3V3, SENSOR::Rail3V3, 2970, "2.970 V"},
      {Rail3V3, SENSOR::Rail3V3, 3630, "3.630 V"},
      {Rail5V, SENSOR::Rail5V, 5501, kWarning + "5.501 V"},
      {Rail12V, SENSOR::Rail12V, 12005, "12.005 V"},
      {CpuFan, SENSOR::CpuFan, 0, "\x1b[;37;mN/A"},
      {CpuFan, SENSOR::CpuFan, 200, kWarning + "200 RPM"},
      {ChassisFan, SENSOR::ChassisFan, 201, "201 RPM"},
  };
  for (const auto& [Kind, Sensor, Reading, Expected] : kCases) {
    gReadings = {{Sensor, Reading}};
    EXPECT_EQ(Text(Kind), Expected);
  }

  FindCachedVariable<BREEZE_VARIABLE>(kBreezeVariableName, kSetupVariableGuid)->Chassis.LowSpeedLimit = 0;
  gReadings[SENSOR::ChassisFan] = 50;
  EXPECT_EQ(Text(ChassisFan), "50 RPM");
  EXPECT_EQ(Text(MAIN_PAGE_INFO{18}), "nothing");
}

TEST_F(BoardReadouts, ShortenRatiosAndBreakLongNames) {
  Enter();
  const std::pair<UINT32, const char*> kRatios[] = {{37000, "37x"},     {40000, "40x"},    {37500, "37.5x"},
                                                    {37125, "37.125x"}, {37050, "37.05x"}, {0, "0x"}};
  for (const auto& [Ratio, Expected] : kRatios) {
    LocateProtocol<HARDWARE_INFORMATION_PROTOCOL>()->CpuRatio = Ratio;
    EXPECT_EQ(Text(CpuRatio), Expected);
  }

  static PROCESSOR_RECORD Processor;
  LocateProtocol<PROCESSOR_INFORMATION_PROTOCOL>()->GetProcessor = []() -> const PROCESSOR_RECORD* {
    return &Processor;
  };
  Processor.Name = "Example 7 2700X Eight-Core Processors";
  EXPECT_EQ(Text(CpuName), Processor.Name);
  Processor.Name = "Example 7 2700X Eight-Core Processors!";
  EXPECT_EQ(Text(CpuName), "Example 7 2700X Eight-Core\nProcessors!");

  LocateProtocol<MEMORY_INFORMATION_PROTOCOL>()->GetModule = [](UINT8, MEMORY_MODULE_RECORD* Module) {
    *Module = {.Megabytes = 8192, .Mhz = 2400};
    std::ranges::fill(Module->Maker, u'x');
    return EFI_SUCCESS;
  };
  EXPECT_EQ(rig::ToUtf8(FormatDimmSlots(2)),
            "\x1b[;37;mDIMM_B1: \x1b[;45;m" + std::string(52, 'x') + " 8192MB 2400MHz");
}

class DramReadouts : public WithSensors {
 protected:
  DramReadouts() {
    rig::RemoveProtocol(BOARD_STATUS_PROTOCOL::kGuid);
    rig::RemoveProtocol(VOLTAGE_PROTOCOL::kMemoryGuid);
  }

  static void SetGeneration(UINT8 Generation) {
    static UINT8 Byte;
    static BOARD_STATUS_PROTOCOL Status = {[](UINT16, UINT8* Value) {
      *Value = Byte;
      return EFI_SUCCESS;
    }};
    Byte = Generation | 0x80;
    rig::Install(&Status);
  }

  static std::string Column(UINT16 Prompt, UINT8 Type) { return rig::ToUtf8(FormatDramReadout(Prompt, Type)); }
};

TEST_F(DramReadouts, LaterControllersAreReadThroughTheManagementNetwork) {
  static std::map<UINT64, UINT64> Network;
  rig::AttachDevice([](const rig::HARDWARE_ACCESS& Access) -> std::optional<UINT64> {
    if (Access.Address == 0xF80000BC)
      return Network[rig::Register(rig::Space::Memory, 0xF80000B8)];
    return std::nullopt;
  });
  EXPECT_EQ(IsDramReadout(1977), std::nullopt);
  SetGeneration(2);
  EXPECT_EQ(IsDramReadout(1977), 1);
  EXPECT_EQ(IsDramReadout(1909), 255);
  EXPECT_EQ(Column(1909, 255), "0.000V");
  EXPECT_EQ(Column(1977, 0), "N/A");

  Network = {{0x50200, 0x530}, {0x50204, 0x13122410}};
  EXPECT_EQ(Column(1977, 0), "   16");
  EXPECT_EQ(Column(1979, 0), "   19");
  EXPECT_EQ(Column(1977, 1), "");
  SetGeneration(3);
  EXPECT_EQ(Column(1977, 0), "");
  EXPECT_EQ(Column(1978, 1), "   18");
}

TEST_F(DramReadouts, TheFirstControllerSelectsAChannelAndIsNotAwaitedForEver) {
  constexpr UINT64 kController = 0xF80C2000;
  static bool Answers = true;
  rig::AttachDevice([](const rig::HARDWARE_ACCESS& Access) -> std::optional<UINT64> {
    if (Access.Address == kController + 0x98 && !Access.Write)
      return Answers ? 0x80000000 : 0;
    if (Access.Address == kController + 0x200)
      return 14 + (rig::Register(rig::Space::Memory, 0xF80C110C) & 7);
    return std::nullopt;
  });
  SetGeneration(1);
  rig::SetRegister(rig::Space::Memory, kController + 0x94, 0);
  EXPECT_EQ(Column(1977, 0), "   14");
  EXPECT_EQ(Column(1977, 1), "   15");
  rig::SetRegister(rig::Space::Memory, kController + 0x9C, 49);
  EXPECT_EQ(Column(2029, 0), " 53.3");
  EXPECT_EQ(rig::Register(rig::Space::Memory, kController + 0x98), 0x209041);
  EXPECT_EQ(Column(2025, 0), "    0");
  Answers = false;
  EXPECT_EQ(Column(2029, 0), "N/A");
}

}  // namespace
