#include "tests/host/setup_forms/board_forms.h"

#include <gmock/gmock.h>

#include "board/setup_forms/board_settings.h"
#include "board/setup_forms/settings_store.h"
#include "build_settings.h"
#include "engine/support/hii_strings.h"
#include "forms/browser/callbacks.h"
#include "forms/expression/conditions.h"
#include "forms/ifr/opcodes.h"
#include "forms/loader/form_sets.h"
#include "forms/storage/question_value.h"
#include "forms/storage/special_controls.h"
#include "forms/tables/setup_data.h"
#include "platform/protocols/hardware_monitor.h"
#include "platform/protocols/post_screen.h"

namespace {

using namespace board::form_set;

// One line for each page and each control, with nothing in it that depends on the order of the tables.
std::vector<std::string> DescribeTables() {
  const auto FormOf = [](UINTN Page) { return GetPageRecord(Page) ? GetPageRecord(Page)->FormId : -1; };
  std::vector<std::string> Lines;
  for (const SETUP_PAGE_RECORD* Page : gPageTable) {
    if (!Page->IsPresent())
      continue;
    Lines.push_back(
        testing::PrintToString(std::tuple(Page->FormId, Page->Title, FormOf(Page->ParentPage), Page->Flags)));
    for (const SETUP_CONTROL_RECORD* Control : Page->Controls) {
      const auto Code = [](const EFI_IFR_OP_HEADER* Opcode) {
        const auto* Bytes = reinterpret_cast<const UINT8*>(Opcode);
        return Opcode ? rig::Bytes(Bytes, Bytes + Opcode->Length()) : rig::Bytes();
      };
      const bool HasStore = IsQuestionOpcode(Control->Opcode) && GetQuestionHeader(Control->Opcode)->VarStoreId != 0;
      Lines.push_back(testing::PrintToString(std::tuple(
          int(Control->Kind), Control->Flags, Control->QuestionId, Control->Prompt, Control->Help,
          Control->FirstIdentity, Control->SecondIdentity, HasStore ? Control->VariableIndex : 0,
          GetQuestionBytes(*Control), FormOf(Control->PageIndex), FormOf(Control->TargetPage), Code(Control->Opcode),
          Code(Control->Condition), Control->StandardDefault, Control->Defaults.size(),
          int(EvaluateControlCondition(*Control)), GetConditionVariable(*Control))));
    }
  }
  return Lines;
}

EFI_STATUS Edit(const SETUP_CONTROL_RECORD& Control, UINT64 Value) {
  SaveCallbackOldValue(&Control);
  SetQuestionNumber(Control, Value);
  return Control.IsInteractive() ? RunQuestionCallback(Control, EngineAction::Changing) : EFI_SUCCESS;
}

// The form compiler and the browser's parser are two separate readings of the same IFR.
TEST_F(BoardForms, TheBuiltInPagesAreWhatTheBrowserWouldCompile) {
  Load();
  const std::vector<std::string> BuiltIn = DescribeTables();
  const UINTN BuiltInRootEntries = gPageTable[0]->Controls.size();

  FreeDynamicPages();
  rig::Bytes Stale = rig::ReadGeneratedFile("setup_data.bin");
  ++Stale[reinterpret_cast<const SETUP_DATA_HEADER*>(Stale.data())->FingerprintsOffset];
  SetSetupData(Stale);
  ASSERT_EQ(DecodeSetupDataHeader(), EFI_SUCCESS);
  Load();
  // Only built-in tabs get root entries of their own, which shows that each road was taken.
  EXPECT_LT(gPageTable[0]->Controls.size(), BuiltInRootEntries);

  const std::vector<std::string> Compiled = DescribeTables();
  ASSERT_EQ(Compiled.size(), BuiltIn.size());
  for (size_t Line = 0; Line < BuiltIn.size(); ++Line)
    EXPECT_EQ(Compiled[Line], BuiltIn[Line]);
}

TEST_F(BoardForms, AFreshBoardHoldsEveryQuestionsDefault) {
  Load();
  ForEachControl([](const SETUP_CONTROL_RECORD& Control) {
    if (!Control.StandardDefault.empty())
      EXPECT_EQ(GetQuestionBytes(Control), Control.StandardDefault) << Control.Prompt;
  });
  EXPECT_FALSE(CheckNoSubmit());
}

TEST_F(BoardForms, ConditionsFollowTheValues) {
  using enum CONDITION_STATE;
  const struct {
    UINT16 Changed;
    UINT64 Value;
    UINT16 Dependant;
    CONDITION_STATE Before, After;
  } kCases[] = {
      {QUESTION_OVERCLOCK_TUNER, 1, QUESTION_CORE_RATIO, GrayedOut, Normal},
      {QUESTION_CORE_VOLTAGE, 2, QUESTION_LOAD_LINE, Suppressed, Normal},
      {QUESTION_CORE_VOLTAGE, 1, QUESTION_CORE_VOLTAGE_OFFSET, Normal, Suppressed},
      {QUESTION_LIGHTING, 3, QUESTION_LIGHTING_COLOUR, Normal, Suppressed},
      {QUESTION_SERIAL_PORT, 0, QUESTION_SERIAL_ADDRESS, Normal, GrayedOut},
      {QUESTION_SATA_MODE, 1, QUESTION_SATA_HOT_PLUG, Normal, GrayedOut},
      {QUESTION_SATA_CONTROLLER, 0, QUESTION_SATA_HOT_PLUG, GrayedOut, Suppressed},
  };
  Load();
  for (const auto& Case : kCases) {
    EXPECT_EQ(EvaluateControlCondition(Question(Case.Dependant)), Case.Before) << &Case - kCases;
    Edit(Question(Case.Changed), Case.Value);
    EXPECT_EQ(EvaluateControlCondition(Question(Case.Dependant)), Case.After) << &Case - kCases;
  }
}

TEST_F(BoardForms, TheDriverRefusesAHighVoltageUntilItIsAllowed) {
  static int Messages;
  LocateProtocol<POST_SCREEN_PROTOCOL>()->ShowMessageDialog = [](auto...) {
    ++Messages;
    return EFI_SUCCESS;
  };
  Load();
  const SETUP_CONTROL_RECORD& Voltage = Question(QUESTION_DRAM_VOLTAGE);
  EXPECT_EQ(Edit(Voltage, 1450), EFI_SUCCESS);
  EXPECT_EQ(Edit(Voltage, 1600), EFI_ACCESS_DENIED);
  EXPECT_EQ(GetQuestionNumber(Voltage), 1450);
  Edit(Question(QUESTION_ALLOW_OVERVOLTAGE), 1);
  EXPECT_EQ(Edit(Voltage, 1600), EFI_SUCCESS);
  EXPECT_EQ(Messages, 1);
}

TEST_F(BoardForms, TheAutomaticTunerTakesTheClocksBack) {
  Load();
  Edit(Question(QUESTION_OVERCLOCK_TUNER), 1);
  Edit(Question(QUESTION_CORE_RATIO), 44);
  Edit(Question(QUESTION_SOC_VOLTAGE), 1100);
  Edit(Question(QUESTION_OVERCLOCK_TUNER), 0);
  EXPECT_EQ(GetQuestionNumber(Question(QUESTION_OVERCLOCK_TUNER)), 0);
  EXPECT_EQ(GetQuestionNumber(Question(QUESTION_CORE_RATIO)), 37);
  EXPECT_EQ(GetQuestionNumber(Question(QUESTION_SOC_VOLTAGE)), 1100);
}

TEST_F(BoardForms, RowsShowTheRunningMachine) {
  HARDWARE_MONITOR_PROTOCOL Monitor = {[](SENSOR) -> UINTN { return 417; }, [](SENSOR) -> UINTN { return 12'024; },
                                       [](SENSOR) -> UINTN { return 0; }};
  rig::Install(&Monitor);
  Load();
  const auto Text = [](EFI_STRING_ID Id) { return rig::ToUtf8(GetHiiText(board::SetupFormsHandle(), Id)); };
  EXPECT_EQ(Text(STR_BOARD_MODEL_VALUE), kBoardName);
  EXPECT_EQ(Text(STR_CPU_TEMPERATURE_READING), "[:D,05,B,---]41 °C");
  EXPECT_EQ(Text(STR_RAIL_12V_READING), "[:D,08,B,---]12.024 V");
  EXPECT_EQ(Text(STR_CPU_FAN_SPEED_READING), "[:D,03,B,---]N/A");
  Edit(Question(QUESTION_RAIL_12V), 0);
  EXPECT_THAT(Text(STR_RAIL_12V_READING), testing::StartsWith("[:N"));
}

TEST_F(BoardForms, AnExportedConfigurationCanBeRoutedBack) {
  const auto Stored = [] { return rig::VariableData(kSetupVariableName, kSetupVariableGuid); };
  const rig::Bytes Original = Stored();
  const CHAR16* Progress = nullptr;
  PoolString All;
  ASSERT_EQ(board::ExtractSettings(nullptr, &Progress, All.Receive()), EFI_SUCCESS);
  rig::PutVariable(kSetupVariableName, kSetupVariableGuid, rig::Bytes(Original.size(), 0xEE));
  const std::u16string_view Both = All.get();
  ASSERT_NE(Both.find(u"&GUID="), Both.npos);
  const std::u16string First(Both.substr(0, Both.find(u"&GUID=")));
  ASSERT_EQ(gHiiConfigRouting->RouteConfig(gHiiConfigRouting, First.c_str(), &Progress), EFI_SUCCESS);
  EXPECT_EQ(Stored(), Original);
  EXPECT_EQ(board::RouteSettings(u"GUID=00&NAME=0041&PATH=00&OFFSET=0&WIDTH=1&VALUE=01", &Progress), EFI_NOT_FOUND);
}

TEST_F(BoardForms, StoredSettingsSurviveAStartUnlessTheirLayoutChanged) {
  const rig::Bytes Defaults = rig::VariableData(kSetupVariableName, kSetupVariableGuid);
  const rig::Bytes Edited(Defaults.size(), 1);
  for (const auto& [Before, After] : {std::pair(Edited, Edited), std::pair(rig::Bytes(12, 1), Defaults)}) {
    rig::PutVariable(kSetupVariableName, kSetupVariableGuid, Before);
    board::CreateSettingsStores();
    EXPECT_EQ(rig::VariableData(kSetupVariableName, kSetupVariableGuid), After);
  }
}

}  // namespace
