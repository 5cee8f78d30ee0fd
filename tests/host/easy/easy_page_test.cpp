#include "gsetup/easy/easy_page.h"

#include "engine/boot/boot_options.h"
#include "gsetup/easy/boot_list.h"
#include "gsetup/layouts/easy_page_layout.h"
#include "platform/protocols/board_information.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/fan_control.h"
#include "platform/protocols/setup_variable.h"
#include "tests/host/easy/easy_fixture.h"
#include "toolkit/input/focus.h"
#include "toolkit/widgets/animated_picture.h"

namespace {

using namespace testing;
using namespace std::chrono_literals;
using Layout = EasyPageLayout;

class EasyPage : public WithSensors {
 protected:
  void EnterEasy() {
    Enter();
    Press(SCAN_F7);
    ASSERT_TRUE(gEasyPage.IsShown());
  }

  void Save() {
    Press(SCAN_F10);
    rig::Type(u"\r");
    rig::RunUntil([] { return rig::Finished() || rig::RequestedReset(); });
  }

  void ClickNode(NodeId Id) {
    const raster::IntRect Place = gEasyPage[Id].Element->GetBounds();
    Click(Place.Left + Place.Width() / 2, Place.Top + Place.Height() / 2);
  }

  void DragRow(const std::string& From, const std::string& To) {
    const raster::IntRect Start = Find(From)->GetBounds();
    Drag(Start.Left + 4, Start.Top + 4, Start.Left + 4, Find(To)->GetBounds().Top + 4);
  }

  // Twelve options named after their numbers, of which 2 is disabled and 4 hidden.
  static void AddManyOptions() {
    for (UINT16 Number = 1; Number <= 12; ++Number)
      rig::AddBootOption(Number, u"Disk " + std::u16string(1, u'A' + Number - 1));
    rig::FindVariable(u"Boot0002")->Data[0] = 0;
    rig::FindVariable(u"Boot0004")->Data[0] |= LOAD_OPTION_HIDDEN;
  }

  std::string BootRows() const {
    std::string Letters;
    for (const std::string& Text : Texts())
      Letters += Text.starts_with("Disk ") ? Text.substr(5) : "";
    return Letters;
  }

  static CAnimatedPicture& Fan(NodeId Id) { return *gEasyPage[Id].WidgetAs<CAnimatedPicture>(); }
  static rig::Bytes Store() { return rig::VariableData(kOverclockVariableName, kOverclockVariableGuid); }
  static UINT8 StoredMode() { return rig::VariableData(kSetupVariableName, kSetupVariableGuid)[441]; }
};

TEST_F(EasyPage, ShowsTheBoardAndF7SwitchesBothWays) {
  gReadings = {{SENSOR::CpuTemperature, 457},
               {SENSOR::BoardTemperature, 320},
               {SENSOR::CpuCoreVoltage, 1208},
               {SENSOR::CpuFan, 1380},
               {SENSOR::Rail12V, 12096}};
  rig::AddBootOption(1, u"Debian Boot Manager (SATA6G_1: Example Solid State Drive 860 500GB)");
  EnterEasy();
  rig::SaveScreenshot("easy");
  EXPECT_THAT(Texts(), IsSupersetOf({"Speed: 3700 MHz", "Memory: 512 MB (DDR4 2133MHz)", "45°C", "32°C", "1.208 V",
                                     "1380 RPM", "N/A", "DIMM_A1: N/A", "DIMM_B2: Orbis 256MB 2133MHz", "SATA6G_6: N/A",
                                     "M.2: N/A", "Normal", "Disabled"}));
  EXPECT_TRUE(Shows("ORBIS K100M-Q    BIOS Ver. "));

  Press(SCAN_F7);
  EXPECT_THAT(Texts(), IsSupersetOf({"Hardware Monitor", "3700 MHz", "37x", "45°C", "12.096 V"}));
  EXPECT_FALSE(Fan(Layout::CpuFanPicture).IsPlaying());
  EXPECT_FALSE(Fan(Layout::LeftHeaderFan).IsPlaying());
  gReadings[SENSOR::CpuTemperature] = 510;
  rig::RunFor(5s);
  EXPECT_TRUE(Shows("51°C"));
}

// A row of the boot priority has room for two lines of its name.
TEST_F(EasyPage, ABootOptionNameThatWouldWrapFurtherEndsInAnEllipsis) {
  const std::u16string Short = u"Debian Boot Manager (SATA6G_1: Example Solid State Drive 860 500GB)";
  const std::u16string Long =
      u"Linux wrote this Linux wrote this Linux wrote this Linux wrote this Linux wrote this (ta1-QEMU NVMe Ctrl-0)";
  rig::AddBootOption(1, Short);
  rig::AddBootOption(2, Long);
  EnterEasy();
  rig::SaveScreenshot("easy_long_boot_name");
  EXPECT_TRUE(Shows(rig::ToUtf8(Short)));
  const CElement* Shortened = Find("Linux wrote this");
  ASSERT_TRUE(Shortened);
  const std::vector<std::string> Shown = Texts();
  const auto Row = std::find_if(Shown.begin(), Shown.end(), [](const auto& Text) { return Text.starts_with("Linux"); });
  ASSERT_NE(Row, Shown.end());
  EXPECT_THAT(*Row, EndsWith("..."));
  EXPECT_THAT(rig::ToUtf8(Long), StartsWith(Row->substr(0, Row->size() - 3)));
  EXPECT_LE(Shortened->GetHeight(), 42) << "within its row";
}

TEST_F(EasyPage, OpensFirstWhenTheSettingsSaySoAndHasNoPortsInRaidMode) {
  rig::Bytes& Setup = rig::FindVariable(kSetupVariableName, kSetupVariableGuid)->Data;
  Setup[440] = 1;
  Setup[245] = 1;
  Enter();
  EXPECT_TRUE(Shows("DIMM_A1"));
  EXPECT_FALSE(Shows("SATA6G_1"));
}

TEST_F(EasyPage, SensorsFansAndTheHistoryFollowTheBoard) {
  gReadings = {{SENSOR::CpuTemperature, 400}, {SENSOR::CpuFan, 1000}};
  EnterEasy();
  EXPECT_THAT(Fan(Layout::CpuFanPicture).CurrentImageId(), AllOf(Ge(1839), Le(1844)));
  EXPECT_EQ(Fan(Layout::ChassisFanPicture).CurrentImageId(), 1837);
  EXPECT_FALSE(Fan(Layout::ChassisFanPicture).IsPlaying());
  EXPECT_NE(Fan(Layout::RightHeaderFan).CurrentImageId(), kImageHeaderFanRight);

  gReadings = {{SENSOR::CpuTemperature, 700}, {SENSOR::ChassisFan, 999}};
  rig::RunFor(4s);
  EXPECT_THAT(Texts(), IsSupersetOf({"70°C", "999 RPM"}));
  EXPECT_EQ(Fan(Layout::CpuFanPicture).CurrentImageId(), 1837);
  EXPECT_THAT(Fan(Layout::ChassisFanPicture).CurrentImageId(), AllOf(Ge(1845), Le(1854)));
  EXPECT_TRUE(Fan(Layout::ChassisFanPicture).IsPlaying());
  const auto History = gEasyPage[Layout::TemperatureGraph].WidgetAs<CGraph>()->Values();
  EXPECT_THAT(std::vector(History.end() - 3, History.end()), ElementsAre(40, 70, 70));
}

TEST_F(EasyPage, ADraggedOrderIsSavedWithTheUnshownOptionsInTheirSlots) {
  AddManyOptions();
  EnterEasy();
  ASSERT_EQ(BootRows(), "ACEFGHIJKL");
  DragRow("Disk A", "Disk E");
  EXPECT_EQ(BootRows(), "CEAFGHIJKL");

  // The rows are made anew here, and must still stand for the right options.
  Press(SCAN_F7);
  Press(SCAN_F7);
  Click("Switch all");
  EXPECT_FALSE(Shows("VYX System Tuning"));
  DragRow("Disk L", "Disk E");
  rig::SaveScreenshot("easy_expanded");
  EXPECT_EQ(BootRows(), "CLEAFGHIJK");
  Click("Switch all");
  EXPECT_TRUE(Shows("VYX System Tuning"));

  EXPECT_THAT(ReadBootOrder(), ElementsAre(1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 2, 4));
  Save();
  EXPECT_THAT(ReadBootOrder(), ElementsAre(3, 12, 5, 1, 6, 7, 8, 9, 10, 11, 2, 4));
  EXPECT_EQ(rig::VariableData(u"Boot0002")[0], 0);
}

TEST_F(EasyPage, TheTuningModeStepsAroundAndIsSavedWithItsSwitches) {
  EnterEasy();
  for (const char* Expected : {"QIRO Optimal", "Power Saving", "Normal"}) {
    ClickNode(Layout::NextMode);
    EXPECT_TRUE(Shows(Expected)) << Expected;
  }
  for (const char* Expected : {"Power Saving", "QIRO Optimal"}) {
    ClickNode(Layout::PreviousMode);
    EXPECT_TRUE(Shows(Expected)) << Expected;
  }
  rig::SaveScreenshot("easy_optimal");
  EXPECT_EQ(StoredMode(), 1);
  Save();
  EXPECT_EQ(StoredMode(), 2);
  EXPECT_EQ(Store()[8], 1);
  EXPECT_EQ(Store()[13], 0);
  EXPECT_TRUE(rig::RequestedReset());
}

TEST_F(EasyPage, SomeProcessorsHaveNoPowerSavingMode) {
  rig::SetCpuid(0x80000001, {.Eax = 0x800F82});
  EnterEasy();
  ClickNode(Layout::PreviousMode);
  EXPECT_TRUE(Shows("QIRO Optimal"));
  ClickNode(Layout::Dial);
  EXPECT_TRUE(Shows("Normal"));
}

TEST_F(EasyPage, ASwitchSetByHandMakesTheModeCustomizedButADiscardDoesNot) {
  EnterEasy();
  ClickNode(Layout::NextMode);
  Press(SCAN_F7);
  Press(SCAN_F2);
  Click("Ok");
  Press(SCAN_F7);
  EXPECT_TRUE(Shows("Normal"));

  Press(SCAN_F7);
  Open({"Tweaker"});
  Choose("Performance Boost", "Enabled");
  Press(SCAN_F7);
  EXPECT_TRUE(Shows("Customized"));
  Press(SCAN_F5);
  Click("Ok");
  EXPECT_TRUE(Shows("Normal"));
}

TEST_F(EasyPage, AMemoryProfileSetsTheBoardsTimingsAndTheDefaultsTakeItBack) {
  EnterEasy();
  ClickNode(Layout::ProfileChoice);
  rig::SaveScreenshot("easy_profiles");
  Click("Profile#2");
  EXPECT_TRUE(Shows("DDR4-2933 15-17-17-35 1.25V"));
  Press(SCAN_F10);
  EXPECT_TRUE(Shows("CAS Latency (tCL) [Auto]->[15]"));
  Press(SCAN_ESC);
  Press(SCAN_F5);
  Click("Ok");
  EXPECT_FALSE(Shows("DDR4-2933"));
  EXPECT_FALSE(Shows("Profile#2"));
}

TEST_F(EasyPage, TheKeyboardReachesEveryControl) {
  AddManyOptions();
  EnterEasy();
  ClickNode(Layout::ProfileChoice);
  rig::Type(u"\r");
  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), "Breeze Control");
  std::vector<std::string> Visited;
  for (int Step = 0; Step < 26; ++Step) {
    Visited.push_back(Focused());
    rig::PressKey(SCAN_DOWN);
  }
  EXPECT_THAT(Visited, IsSupersetOf({"English", "Disabled", "Breeze Control", "Normal", "Switch all", "Disk A",
                                     "Disk L", "Boot Menu(F8)", "Default(F5)"}));
}

TEST_F(EasyPage, PlusAndMinusMoveTheFocusedBootRow) {
  AddManyOptions();
  EnterEasy();
  for (int Step = 0; Step < 26 && Focused() != "Disk C"; ++Step)
    Press(SCAN_DOWN);
  rig::Type(u"-");
  EXPECT_EQ(BootRows(), "AECFGHIJKL");
  rig::Type(u"++");
  EXPECT_EQ(BootRows(), "CAEFGHIJKL");
  EXPECT_EQ(Focused(), "Disk C");
  Save();
  EXPECT_THAT(ReadBootOrder(), ElementsAre(3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 2, 4));
}

TEST_F(EasyPage, EveryPageOpensOnABoardWithoutReadouts) {
  for (const EFI_GUID& Guid :
       {HARDWARE_MONITOR_PROTOCOL::kGuid, HARDWARE_INFORMATION_PROTOCOL::kGuid, PROCESSOR_INFORMATION_PROTOCOL::kGuid,
        MEMORY_INFORMATION_PROTOCOL::kGuid, MEMORY_PROFILE_PROTOCOL::kGuid, BOARD_STATUS_PROTOCOL::kGuid,
        VOLTAGE_PROTOCOL::kCoreGuid, VOLTAGE_PROTOCOL::kSocGuid, VOLTAGE_PROTOCOL::kMemoryGuid,
        FAN_CONTROL_PROTOCOL::kGuid})
    rig::RemoveProtocol(Guid);
  EnterEasy();
  rig::RunFor(3s);
  EXPECT_THAT(Texts(), IsSupersetOf({"Speed: 0 MHz", "DIMM_A2: N/A"}));
  ClickNode(Layout::ProfileChoice);
  rig::Type(u"\r");
  Press(SCAN_F6);
  Press(SCAN_ESC);
  Press(SCAN_F7);
  Open({"Monitor"});
  Open({"Tweaker", "DRAM Timing Control"});
  EXPECT_TRUE(Shows("CAS Latency"));
}

TEST(BootDevices, AreClassifiedByTheirFirstNode) {
  using enum BOOT_DEVICE_CLASS;
  const auto Legacy = [](UINT16 Type) { return rig::DevicePath().Node(BBS_BBS_DEVICE_PATH{.DeviceType = Type}); };
  const std::pair<rig::DevicePath, BOOT_DEVICE_CLASS> kCases[] = {
      {Legacy(1), Floppy},
      {Legacy(3), CdRom},
      {Legacy(5), Usb},
      {Legacy(6), Other},
      {rig::DevicePath().Node(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP, rig::Bytes(20)), CdRom},
      {rig::DevicePath().Pci(1, 0), Other}};
  for (const auto& [Path, Class] : kCases) {
    gBootOptions = {{.Number = 7, .FilePaths = Path.WithEnd()}};
    EXPECT_EQ(ClassifyBootDevice(7), Class);
  }
  EXPECT_EQ(ClassifyBootDevice(8), Other);
}

// Of the date and the time, which lie left of the clock's button.
std::vector<UINT32> PixelsOfClockFace(const CElement& Clock) {
  const std::vector<UINT32> Screen = rig::DisplayPixels();
  std::vector<UINT32> Area;
  const raster::IntRect Box = Clock.GetBounds();
  for (int Y = Box.Top; Y < Box.Bottom + 4; ++Y)
    Area.insert(Area.end(), Screen.begin() + Y * 1024 + Box.Left, Screen.begin() + Y * 1024 + Box.Right - 20);
  return Area;
}

// The clock is the first to take the focus, and its hover look has the focused text colour.
TEST_F(EasyPage, OpensWithAFocusThatLooksOtherThanAHover) {
  EnterEasy();
  const CElement& Clock = *gEasyPage[Layout::TopClock].Element;
  ASSERT_EQ(FindFocusElement(FocusQuery::Current), &Clock);
  rig::SaveScreenshot("easy_focus");
  const std::vector<UINT32> Focused = PixelsOfClockFace(Clock);
  rig::PressKey(0, u'\t');
  MoveTo(Clock.GetBounds().Right - 6, Clock.GetBounds().Top + 4);  // on the button, so that the pointer hides no digit
  ASSERT_NE(FindFocusElement(FocusQuery::Current), &Clock);
  EXPECT_NE(PixelsOfClockFace(Clock), Focused);
}

TEST_F(EasyPage, LeavingGivesTheFocusBackToWhereItWas) {
  Enter();
  FocusRow("System Time");
  Press(SCAN_F7);
  Press(SCAN_F7);
  EXPECT_THAT(Focused(), StartsWith("System Time"));

  Click("VyxMode(F7)");
  ASSERT_TRUE(gEasyPage.IsShown());
  Click("Advanced Mode(F7)");
  EXPECT_EQ(Focused(), "VyxMode(F7)");
}

}  // namespace
