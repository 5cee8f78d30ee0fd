#include <gmock/gmock.h>

#include "engine/variables/edited_order.h"
#include "platform/protocols/engine_settings.h"
#include "platform/protocols/fan_variables.h"
#include "tests/host/setup_forms/board_forms.h"

namespace {

using Defaults = BoardForms;

SETUP_VARIABLE SetupIn(const VariableCache& Cache) {
  return *Cache[kSetupVariableIndex].As<SETUP_VARIABLE>();
}

TEST_F(Defaults, TheStoreLiesOverTheQuestionsAndTheQuestionsOverStorage) {
  SETUP_VARIABLE Stored = *rig::VariableAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  Stored.ShowSetupPrompt = 0;                   // a question with the default 1
  Stored.TuningMode = TUNING_MODE::Customized;  // only the store has a default
  rig::PutVariable(kSetupVariableName, kSetupVariableGuid, BytesOf(Stored));

  Load();
  EXPECT_EQ(SetupIn(gVariableCache).ShowSetupPrompt, 0);
  EXPECT_EQ(SetupIn(gStdDefaults).ShowSetupPrompt, 1);
  EXPECT_EQ(SetupIn(gStdDefaults).TuningMode, TUNING_MODE::Normal);
  EXPECT_EQ(SetupIn(gMfgDefaults).TuningMode, TUNING_MODE::Customized);

  gRT->SetVariable(kStdDefaultsName, &kDefaultStoreGuid, 0, 0, nullptr);
  Load();
  EXPECT_EQ(SetupIn(gStdDefaults).ShowSetupPrompt, 1);
  EXPECT_EQ(SetupIn(gStdDefaults).TuningMode, TUNING_MODE::Customized);
}

TEST_F(Defaults, KeepThePasswords) {
  const ENGINE_SETTINGS Stored = {u"USER", u"ADMIN", QUIET_BOOT_MODE::Off};
  rig::PutVariable(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid, BytesOf(Stored), kStoredBootVariable);
  Load();
  const auto& Default = *gStdDefaults[kEngineSettingsVariableIndex].As<ENGINE_SETTINGS>();
  EXPECT_EQ(std::memcmp(&Default, &Stored, kPasswordFieldsSize), 0);
  EXPECT_EQ(Default.QuietBoot, QUIET_BOOT_MODE::LogoKeptForOs);
}

TEST_F(Defaults, OrdersComeOnlyFromTheirOwnVariables) {
  const UINT16 kStored[] = {1, 2};
  const UINT16 kDefault[] = {2, 1};
  rig::PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(kStored));
  rig::PutVariable(u"DriverOrder", EFI_GLOBAL_VARIABLE, BytesOf(kStored));
  rig::PutVariable(kDefaultBootOrderName, kDefaultBootOrderGuid, BytesOf(kDefault));
  Load();
  EXPECT_THAT(ParseOrder(gStdDefaults[kBootOrderVariableIndex].Span()), testing::ElementsAre(2, 1));
  EXPECT_TRUE(gStdDefaults[kDriverOrderVariableIndex].empty());
  EXPECT_TRUE(gMfgDefaults[kBootOrderVariableIndex].empty());
}

TEST_F(Defaults, TheFirstBootCreatesTheEngineSettingsOutOfAnOperatingSystemsReach) {
  gRT->SetVariable(ENGINE_SETTINGS::kName, &ENGINE_SETTINGS::kGuid, 0, 0, nullptr);
  Load();
  const rig::VARIABLE* Settings = rig::FindVariable(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid);
  ASSERT_TRUE(Settings);
  EXPECT_EQ(Settings->Attributes, kStoredBootVariable);
  rig::Bytes Expected(sizeof(ENGINE_SETTINGS));
  Expected.back() = 2;
  EXPECT_EQ(Settings->Data, Expected);
}

}  // namespace
