/*
 * Tests the actions behind Setup's commands, using forms published by a simulated driver. Set and
 * the default loaders change cached values; the save functions then check conditions, route
 * changed stores to their drivers and raise signals around the work. Drivers can fail, change
 * their strings or supply defaults while they are being called, and the tests fix what must
 * survive that. Boot and driver options go through the same save, which also turns placeholders
 * and deletions into final orders. Many results are left in globals such as gResetRequired,
 * gVariableTable and gBootOptions, so the order of the steps within a test matters.
 */
#include "board/setup_forms/setup_forms.h"
#include "engine/boot/boot_options.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/support/hii_strings.h"
#include "engine/variables/edited_order.h"
#include "engine/variables/variable_index.h"
#include "forms/actions/device_path_text.h"
#include "forms/actions/load_options.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/page_history.h"
#include "forms/browser/page_walks.h"
#include "forms/storage/config_routing.h"
#include "forms/storage/question_defaults.h"
#include "platform/protocols/engine_settings.h"
#include "tests/host/forms/forms_fixture.h"

namespace {

class Actions : public FormsTest {
 protected:
  // Hands over the signals logged so far and empties the log, so each call sees only what happened
  // since the last one.
  static std::vector<EFI_GUID> TakeSignals() { return std::exchange(rig::InstallLog(), {}); }
  static Ifr DefaultOf(UINT8 Value, UINT16 StoreId = 0) { return Default(IfrType::Uint8, Value, StoreId); }
};

TEST_F(Actions, EditsReachStorageOnlyWhenSaved) {
  Open(Form(1, Numeric({.Id = 1}) + Numeric({.Id = 2, .Offset = 1}, 1, DefaultOf(4))));
  // Throws away the signals raised while opening, so the check at the end starts from the edits.
  TakeSignals();
  Set(1, 5);
  EXPECT_EQ(Driver.Data[0], 0);
  EXPECT_TRUE(SaveChanges());
  EXPECT_EQ(Driver.Data[0], 5);

  LoadDefaultValues(gStdDefaults);
  EXPECT_EQ(ValueOf(2), 4);
  EXPECT_TRUE(gResetRequired);
  LoadPreviousValues();
  // The values come from storage again: 5 was saved, while the default of 4 never was, so question
  // 2 falls back to 0.
  EXPECT_THAT((std::array{ValueOf(1), ValueOf(2)}), ElementsAre(5, 0));
  EXPECT_FALSE(gResetRequired);
  EXPECT_THAT(TakeSignals(),
              ElementsAre(kBeforeSaveGuid, kAfterSaveGuid, kDefaultsLoadedGuid, kPreviousValuesLoadedGuid));
}

TEST_F(Actions, ASaveFailsOnlyWhenAChangeIsLost) {
  rig::FormDriver Later;
  Driver.Publish(Form(1, Numeric({.Id = 1})));
  Later.Publish(Form(1, Numeric({.Id = 1})));
  OpenSetup();
  Driver.RouteStatus = EFI_DEVICE_ERROR;
  // The driver would refuse, but without a change it has nothing to lose, so the save succeeds.
  EXPECT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  EXPECT_EQ(Later.Writes, 0) << "an unchanged store is not routed";
  Set(1, 1);
  SetQuestionNumber(Later.Question(1), 2);
  EXPECT_EQ(SaveSetupVariables(), EFI_DEVICE_ERROR);
  // The first driver's error is reported, yet it must not keep the second store from being
  // written.
  EXPECT_EQ(Later.Data[0], 2);
}

class RefusingStores : public FormsTest {
 protected:
  RefusingStores() : FormsTest({u"Speed"}) {}
};

// A buffer that can be neither read nor written serves only its driver's callbacks; a store of named values names each
// setting that its driver keeps, so refusing one loses the edit.
TEST_F(RefusingStores, FailTheSaveOnlyWhenTheyNameTheirSettings) {
  Driver.ExtractStatus = EFI_UNSUPPORTED;
  Driver.RouteStatus = EFI_UNSUPPORTED;
  Open(Form(1, Numeric({.Id = 1, .Offset = 2, .Store = kNameValueStore}, 2) + Numeric({.Id = 3, .Offset = 3})));
  // This question lives in the buffer that its driver refuses to write, so its edit does not make
  // the save fail.
  Set(3, 7);
  EXPECT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  EXPECT_THAT(gUnsavedVariables, testing::IsEmpty());

  Set(1, 500);
  EXPECT_EQ(SaveSetupVariables(), EFI_UNSUPPORTED);
  EXPECT_THAT(gUnsavedVariables, testing::ElementsAre(Driver.Question(1).VariableIndex));
  // The value that could not be saved stays in the cache, so the user still sees it and can try
  // again.
  EXPECT_EQ(ValueOf(1), 500);
}

class StoreCalls : public FormsTest {
 protected:
  StoreCalls() : FormsTest({u"Old"}) {}

  void WriteAsDriver(const CHAR16* Text) const {
    // Number 2 is the fixture's own string, the one the test reads back.
    ASSERT_EQ(gHiiString->SetString(gHiiString, Driver.Handle, 2, "en-US", Text, nullptr), EFI_SUCCESS);
  }
};

// A driver may bring its strings up to date as it answers for a store, so a page that is being drawn reads them again.
TEST_F(StoreCalls, StringsReadBeforeADriverAnswersForAStoreAreReadAgainAfter) {
  Open(Form(1, Numeric({.Id = 1, .Offset = 2}) + Numeric({.Id = 2, .Offset = 3, .Store = kNameValueStore})));
  const SETUP_VARIABLE_RECORD& Buffer = *GetVariableRecord(Driver.Question(1).VariableIndex);
  const SETUP_VARIABLE_RECORD& Named = *GetVariableRecord(Driver.Question(2).VariableIndex);
  Bytes Value(1);
  const std::pair<const char*, std::function<void()>> Calls[] = {
      {"extract", [&] { ExtractQuestionStorage(Buffer, Value, 2); }},
      {"extract a named value", [&] { ExtractQuestionStorage(Named, Value, 0); }},
      {"route", [&] { RouteQuestionStorage(Buffer, Driver.Data); }},
  };
  for (const auto& [Name, Call] : Calls) {
    SCOPED_TRACE(Name);
    WriteAsDriver(u"Old");
    // Opens a new reading scope for each call, so text kept from the previous round cannot affect
    // this one.
    const HII_READ_SCOPE Reads;
    EXPECT_EQ(GetHiiText(Driver.Handle, 2), u"Old");
    // Runs while the driver is answering, so the text changes between the two reads. If the first
    // result were still kept after the call, the second read would return the old text.
    Driver.WhileAnswering = [&] { WriteAsDriver(u"New"); };
    Call();
    Driver.WhileAnswering = nullptr;
    EXPECT_EQ(GetHiiText(Driver.Handle, 2), u"New");
  }
}

TEST_F(Actions, SaveAndResetAsksFirstAndSaysWhenItFails) {
  Open(Form(1, Numeric({.Id = 1})));
  Set(1, 5);
  rig::Start(SaveAndReset);
  // Right moves to the other answer, so Enter declines and nothing may be written.
  rig::PressKey(SCAN_RIGHT);
  rig::Type(u"\r");
  EXPECT_TRUE(rig::Finished());
  EXPECT_EQ(Driver.Writes, 0);

  Driver.RouteStatus = EFI_ABORTED;
  rig::Start(SaveAndReset);
  rig::Type(u"\r");
  EXPECT_THAT(rig::ConsoleText(), testing::HasSubstr("The settings could not be saved."));
  rig::Type(u"\r");
  // A failed save must not lead to a reset, which would throw the edits away.
  EXPECT_FALSE(gResetRequired);

  Driver.RouteStatus = EFI_SUCCESS;
  rig::Start(SaveAndReset);
  rig::Type(u"\r");
  EXPECT_EQ(Driver.Data[0], 5);
  EXPECT_TRUE(gResetRequired);
}

TEST_F(Actions, ANoSubmitCheckStopsTheSave) {
  // The condition holds when question 1 equals 13, so the save stops before the first write.
  Open(Form(1, Numeric({.Id = 1}, 1, Check(IfrOp::NoSubmitIf, 1, EqIdVal(1, 13)))));
  Set(1, 13);
  EXPECT_EQ(SaveSetupVariables(), EFI_ABORTED);
  EXPECT_EQ(Driver.Writes, 0);
}

TEST_F(Actions, OpeningReadsAStoreOnceForItsDefaultsAndTheCache) {
  Driver.Data[1] = 7;
  Driver.Publish(Form(1, Numeric({.Id = 1}) + Numeric({.Id = 2, .Offset = 1}, 1, DefaultOf(4))));
  ASSERT_EQ(LoadFormSets(), EFI_SUCCESS);
  const int Before = Driver.Reads;
  ASSERT_EQ(LoadDefaultsAndCache(), EFI_SUCCESS);
  // The defaults and the cache must share a single read of the store. The stored 7 ends up in the
  // cache, while the defaults have 4 at the same offset.
  EXPECT_EQ(Driver.Reads - Before, 1);
  EXPECT_EQ(ValueOf(2), 7);
  EXPECT_EQ(gStdDefaults[Driver.Question(2).VariableIndex][1], 4);
}

TEST_F(Actions, DefaultsAreOfferedToTheDriverFirst) {
  const auto Asked = [](UINT16 Id) {
    return Numeric({.Id = Id, .Offset = Id, .Flags = EFI_IFR_FLAG_CALLBACK}, 1, DefaultOf(4));
  };
  Open(Form(1, Asked(1) + Asked(2)));
  Driver.OnCallback = [](const auto& Call, EFI_IFR_TYPE_VALUE& Value) {
    // The callback fills in 9 even when it then returns unsupported, so question 2 shows that a
    // value is used only if the call succeeds; it gets 4 from the form.
    Value.u8 = 9;
    return Call.QuestionId == 1 && Call.Action == EFI_BROWSER_ACTION_DEFAULT_STANDARD ? EFI_SUCCESS : EFI_UNSUPPORTED;
  };
  LoadDefaultValues(gStdDefaults);
  EXPECT_THAT((std::array{ValueOf(1), ValueOf(2)}), ElementsAre(9, 4));
}

TEST_F(Actions, DefaultsKeepAPasswordSetSinceSetupOpened) {
  board::StartSetupForms();
  OpenSetup();
  const QUIET_BOOT_MODE DefaultMode = gStdDefaults[kEngineSettingsVariableIndex].As<ENGINE_SETTINGS>()->QuietBoot;
  ENGINE_SETTINGS Settings = {u"user", u"admin", QUIET_BOOT_MODE(DefaultMode == QUIET_BOOT_MODE::Off)};
  SetCachedValue(kEngineSettingsVariableIndex, 0, sizeof(Settings), &Settings);
  LoadDefaultValues(gStdDefaults);
  ASSERT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  // Just the mode goes back to its default; both passwords stay as they were entered.
  Settings.QuietBoot = DefaultMode;
  EXPECT_EQ(rig::VariableData(ENGINE_SETTINGS::kName, ENGINE_SETTINGS::kGuid), Raw(Settings).Data);
}

TEST_F(Actions, AResetButtonAppliesItsStoreToItsPage) {
  Open(Form(1, Numeric({.Id = 1}, 1, DefaultOf(4, 0x0001) + DefaultOf(5, 0x1001)) +
                   Numeric({.Id = 2, .Offset = 1}, 1, ComputedDefault(QuestionRef(1) + Number(1) + Op(IfrOp::Add)))) +
       Form(2, Numeric({.Id = 3, .Offset = 2}, 1, DefaultOf(5, 0x1001))));
  // Question 1 has a default of 5 for this default store. Question 2 computes question 1 plus 1
  // and must see the new 5, which gives 6. Question 3 has a matching default too, but it sits on
  // another page and stays 0.
  EXPECT_EQ(WriteOptionValues(Driver.Question(1), 0x1001), EFI_SUCCESS);
  EXPECT_THAT((std::array{ValueOf(1), ValueOf(2), ValueOf(3)}), ElementsAre(5, 6, 0));
}

TEST_F(Actions, PageWalksCoverSubPagesAndNothingElse) {
  // Pages 2 and 3 link to each other, and page 2 links to page 3 twice, so the walk must remember
  // where it has been or it would not end. Question 4 has no store and must be passed over.
  Open(Form(1, Numeric({.Id = 1}) + Goto(2)) + Form(2, Numeric({.Id = 2, .Offset = 1}) + Goto(3) + Goto(3)) +
       Form(3, Numeric({.Id = 3, .Offset = 2}) + Goto(2) + Numeric({.Id = 4, .Offset = 0xFFFF, .Store = 0})));
  for (const UINT16 Id : {1, 2, 3})
    Set(Id, 7);
  EXPECT_EQ(WritePageQuestions(Driver.Page(2).PageId), EFI_SUCCESS);
  // Page 1 leads to page 2 but is not below it, so its edit stays out of storage. The other two
  // share a store, hence the single write.
  EXPECT_THAT(std::span(Driver.Data).first(3), ElementsAre(0, 7, 7));
  EXPECT_EQ(Driver.Writes, 1);

  Set(3, 9);
  EXPECT_EQ(ReloadPageQuestions(Driver.Page(2).PageId), EFI_SUCCESS);
  // The unsaved 9 is replaced by the stored 7, and the pending edit on page 1 is left alone.
  EXPECT_THAT((std::array{ValueOf(1), ValueOf(2), ValueOf(3)}), ElementsAre(7, 7, 7));
}

TEST_F(Actions, ThePageHistoryIsCutWhereItIsReentered) {
  RecordPageHistory(3, 5);
  RecordPageHistory(5, 7);
  EXPECT_EQ(GetPreviousPageFromHistory(7), 5);
  // Going back to page 5 removes its own entry and everything recorded after it, so neither 7 nor
  // 5 has a previous page any more.
  RecordPageHistory(7, 5);
  EXPECT_EQ(GetPreviousPageFromHistory(7), std::nullopt);
  EXPECT_EQ(GetPreviousPageFromHistory(5), std::nullopt);
}

TEST_F(Actions, ADateOutOfRangeKeepsTheStoredField) {
  // In a stored date the year takes two bytes, then come the month and the day, so byte 2 is the
  // month.
  Driver.Data[2] = 6;
  Open(Form(1, Question(IfrOp::Date, {.Id = 1}, Raw(EFI_QF_STORAGE_NORMAL)) +
                   Question(IfrOp::Date, {.Id = 2}, Raw(EFI_QF_STORAGE))));
  EFI_TIME Time = {.Year = 2030, .Month = 13, .Day = 32};
  EXPECT_EQ(WriteDateTimeQuestion(Driver.Question(1), Time), EFI_SUCCESS);
  EXPECT_EQ(ReadDateTimeQuestion(Driver.Question(1), Time), EFI_SUCCESS);
  // Month 13 is refused and the stored 6 stays. The stored day is 0, which is no day either, so it
  // reads as 1.
  EXPECT_THAT((std::array<int, 3>{Time.Year, Time.Month, Time.Day}), ElementsAre(2030, 6, 1));
  // EFI_QF_STORAGE is the mask of the storage bits and not one of the storage kinds, so the read
  // is refused.
  EXPECT_EQ(ReadDateTimeQuestion(Driver.Question(2), Time), EFI_UNSUPPORTED);
}

TEST_F(Actions, AWakeUpQuestionReadsAndArmsTheWakeUpTimer) {
  // Static because the runtime services take plain function pointers, so the lambdas below cannot
  // capture anything.
  static EFI_TIME Alarm = {.Year = 2026, .Month = 5, .Day = 1, .Hour = 6, .Minute = 30};
  static std::optional<BOOLEAN> Armed;
  gRT->GetWakeupTime = [](BOOLEAN* Enabled, BOOLEAN* Pending, EFI_TIME* Time) {
    *Enabled = *Pending = false;
    *Time = Alarm;
    return EFI_SUCCESS;
  };
  gRT->SetWakeupTime = [](BOOLEAN Enable, const EFI_TIME* Time) {
    Armed = Enable;
    Alarm = *Time;
    return EFI_SUCCESS;
  };
  Open(Form(1, Question(IfrOp::Date, {.Id = 1}, Raw(EFI_QF_STORAGE_WAKEUP))));
  EFI_TIME Time = {};
  ASSERT_EQ(ReadDateTimeQuestion(Driver.Question(1), Time), EFI_SUCCESS);
  EXPECT_THAT((std::array<int, 4>{Time.Year, Time.Month, Time.Day, Time.Hour}), ElementsAre(2026, 5, 1, 6));
  Time.Day = 2;
  EXPECT_EQ(WriteDateTimeQuestion(Driver.Question(1), Time), EFI_SUCCESS);
  EXPECT_EQ(Armed, std::optional<BOOLEAN>(true));
  // The question holds just a date, so the hour and minute of the alarm already set must come
  // through unchanged.
  EXPECT_THAT((std::array<int, 5>{Alarm.Year, Alarm.Month, Alarm.Day, Alarm.Hour, Alarm.Minute}),
              ElementsAre(2026, 5, 2, 6, 30));
  // The timer is the storage here; the driver's buffer must not be touched.
  EXPECT_THAT(Driver.Data, testing::Each(0));
}

// The string of an action question is a configuration for its driver.
class ActionConfig : public FormsTest {
 protected:
  ActionConfig() : FormsTest({u"set below", u""}) {}
};

TEST_F(ActionConfig, GoesToTheDriverWhenTheQuestionNamesOne) {
  const auto Action = [](UINT16 Id, std::optional<UINT16> Config) {
    const QUESTION Header = {.Id = Id, .Store = 0};
    // An action may leave out its configuration field altogether, which makes a shorter opcode
    // than one that carries the number 0.
    return Config ? Question(IfrOp::Action, Header, Raw(*Config)) : Question(IfrOp::Action, Header);
  };
  Open(Form(1, Action(1, 2) + Action(2, 3) + Action(3, 0) + Action(4, std::nullopt)));
  const auto Store = std::find_if(gVariableTable.begin(), gVariableTable.end(), [&](const auto& Variable) {
    return Variable.Guid == Driver.Guid && std::u16string_view(Variable.Name) == u"Data";
  });
  ASSERT_NE(Store, gVariableTable.end());
  std::u16string Configuration;
  // The header names the store and its driver, so it can only be built once the form is open and
  // the store has its record. The string is therefore replaced afterwards.
  ASSERT_EQ(BuildConfigHeader(*Store, Configuration), EFI_SUCCESS);
  Configuration += u"&OFFSET=3&WIDTH=1&VALUE=2a";
  ASSERT_EQ(gHiiString->SetString(gHiiString, Driver.Handle, 2, "en-US", Configuration.c_str(), nullptr), EFI_SUCCESS);

  // Only the first question names a configuration to route. The others succeed without a write,
  // since having nothing to send is not an error.
  const std::pair<UINT16, int> Cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, 0}};
  for (const auto& [Id, Writes] : Cases) {
    Driver.Writes = 0;
    EXPECT_EQ(RouteActionConfig(Driver.Question(Id)), EFI_SUCCESS) << Id;
    EXPECT_EQ(Driver.Writes, Writes) << Id;
  }
  // The configuration asks for one byte at offset 3 with the value 2a in hexadecimal.
  EXPECT_EQ(Driver.Data[3], 0x2A);
  Driver.RouteStatus = EFI_DEVICE_ERROR;
  EXPECT_EQ(RouteActionConfig(Driver.Question(1)), EFI_DEVICE_ERROR);
}

// A question without a manufacturing default has zero there.
TEST_F(Actions, DefaultsBuiltFromTheQuestionsCoverTheStoredValues) {
  Driver.Data = {1, 2, 3};
  // The assignment above cut the buffer to three bytes, and the store has to have its full size
  // again before the form is opened.
  Driver.Data.resize(Driver.kStoreSize);
  Open(Form(
      1, Numeric({.Id = 1}, 1, DefaultOf(4) + DefaultOf(5, 0x20)) + Numeric({.Id = 2, .Offset = 1}, 1, DefaultOf(6))));
  const UINT32 Index = Driver.Question(1).VariableIndex;
  // Byte 2 belongs to no question, so it keeps the stored 3 in both sets.
  const std::pair<DefaultKind, std::array<UINT8, 3>> Cases[] = {
      {DefaultKind::Standard, {4, 6, 3}},
      {DefaultKind::Manufacturing, {5, 0, 3}},
  };
  for (const auto& [Which, Expected] : Cases) {
    VariableCache Defaults;
    ASSERT_EQ(BuildDefaultsFromQuestions(Defaults, Which), EFI_SUCCESS);
    ASSERT_GE(Defaults[Index].size(), 3u);
    EXPECT_THAT(Defaults[Index].Span().first(3), testing::ElementsAreArray(Expected)) << int(Which);
  }
}

class LoadOptions : public Actions {
 protected:
  static void Put(const std::u16string& Name, const rig::DevicePath& Device = rig::DevicePath().Pci(1, 0)) {
    // A load option holds its attributes, the length of the path, the description and then the
    // path itself, in this order.
    const Bytes Path = Device.WithEnd();
    rig::PutVariable(Name, EFI_GLOBAL_VARIABLE, (Raw(LOAD_OPTION_ACTIVE, UINT16(Path.size()), u"x") + Ifr{Path}).Data);
  }

  void SetUp() override {
    for (const UINT16 Number : {1, 2, 3}) {
      Put(BootOptionVariableName(Number));
      Put(DriverOptionVariableName(Number));
    }
    Put(DriverOptionVariableName(0xFFFF));  // gives the drivers a placeholder of their own
    // The options must be known before Setup opens, because the cached orders are built from them.
    EnumerateBootVariables();
    OpenSetup();
    TakeSignals();
  }

  static void Disable(UINT32 Order, UINTN Slot, UINT16 Placeholder) {
    // Each slot is two bytes wide, hence the doubled offset.
    SetCachedValue(Order, 2 * Slot, 2, &Placeholder);
  }
  static OptionOrder Stored(const CHAR16* Name) { return ParseOrder(rig::VariableData(Name)); }
};

TEST_F(LoadOptions, ADisabledOptionGoesLastAndLosesItsActiveBit) {
  // A save without a change must not announce a new boot order; the second save, with changes,
  // does.
  SaveSetupVariables();
  EXPECT_THAT(TakeSignals(), ElementsAre(kBeforeSaveGuid, kAfterSaveGuid));
  Disable(kBootOrderVariableIndex, 0, gBootOptionPlaceholder);
  Disable(kDriverOrderVariableIndex, 1, gDriverOptionPlaceholder);
  EXPECT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  EXPECT_THAT(TakeSignals(), ElementsAre(kBeforeSaveGuid, kBootOrderChangedGuid, kAfterSaveGuid));
  // The option put out of its slot is not forgotten: it goes to the end and loses its active bit.
  EXPECT_THAT(Stored(u"BootOrder"), ElementsAre(2, 3, 1));
  // 0xFFFF is a real driver option here and keeps its place, with the disabled option 2 behind it.
  // A fixed placeholder of 0xFFFF would have confused the two.
  EXPECT_THAT(Stored(u"DriverOrder"), ElementsAre(1, 3, 0xFFFF, 2));
  EXPECT_EQ(rig::VariableData(u"Boot0001")[0], 0);
  EXPECT_EQ(rig::VariableData(u"Boot0002")[0], LOAD_OPTION_ACTIVE);
}

TEST_F(LoadOptions, ADeletionIsUndoneByADiscardAndMadeFinalByASave) {
  EXPECT_EQ(DeleteBootOption(9), EFI_NOT_FOUND);
  EXPECT_EQ(DeleteBootOption(1), EFI_SUCCESS);
  EXPECT_THAT(Messages, ElementsAre("SUCCESS: Boot Option Deleted Successfully"));
  LoadPreviousValues();
  EXPECT_EQ(gBootOptions.front().Number, 1);

  // Option 2 is disabled first, so its number is no longer in the order when it is deleted; the
  // save must still remove it.
  Disable(kBootOrderVariableIndex, 1, gBootOptionPlaceholder);
  DeleteBootOption(2);
  DeleteDriverOption(3);
  // Deletion waits for the save, which is what lets a discard undo it.
  EXPECT_NE(rig::FindVariable(u"Boot0002"), nullptr);
  EXPECT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  EXPECT_THAT(Stored(u"BootOrder"), ElementsAre(1, 3));
  EXPECT_THAT(Stored(u"DriverOrder"), ElementsAre(1, 2, 0xFFFF));
  EXPECT_EQ(rig::FindVariable(u"Boot0002"), nullptr);
  EXPECT_EQ(rig::FindVariable(u"Driver0003"), nullptr);

  DeleteBootOption(1);
  DeleteBootOption(3);
  EXPECT_EQ(SaveSetupVariables(), EFI_SUCCESS);
  // When no option is left, the order variable itself is removed and no empty one stays behind.
  EXPECT_EQ(rig::FindVariable(u"BootOrder"), nullptr);
}

TEST_F(LoadOptions, AnOptionThatADriverAddedMeanwhileStaysInTheOrder) {
  Put(u"Boot0007");
  // Both 7 and 8 were added to the order behind Setup's back. Option 7 has a variable and is kept
  // at the end; 8 has none and is dropped.
  rig::PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, Bytes{1, 0, 2, 0, 3, 0, 7, 0, 8, 0});
  SaveSetupVariables();
  EXPECT_THAT(Stored(u"BootOrder"), ElementsAre(1, 2, 3, 7));
}

TEST_F(LoadOptions, LegacyGroupsFollowTheBootOrderAndNoneIsLost) {
  // Length 4 counts itself and one entry. With the type in front a group takes eight bytes, so the
  // three groups start at offsets 0, 8 and 16.
  const auto Group = [](UINT32 Type, UINT16 Entry) { return Raw(Type, UINT16{4}, Entry); };
  for (const auto& [Number, Offset] : {std::pair{3, 8}, {2, 16}}) {
    FindBootOption(Number)->FilePaths = rig::DevicePath().Node(BBS_BBS_DEVICE_PATH{}).WithEnd();
    FindBootOption(Number)->GroupOffset = Offset;
  }
  // Option 2 belongs to the group at 16 and option 3 to the group at 8, so their groups come first
  // in that order. The unknown 9 is skipped, and the group that no option refers to goes last.
  rig::PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, Bytes{2, 0, 9, 0, 3, 0});
  gVariableCache[kLegacyOrderVariableIndex] = PoolBuffer::CopyOf((Group(1, 10) + Group(2, 11) + Group(3, 12)).Data);
  EXPECT_EQ(SaveLegacyDevOrder(), EFI_SUCCESS);
  EXPECT_EQ(rig::VariableData(kLegacyDevOrderName, kLegacyDevOrderGuid),
            (Group(3, 12) + Group(2, 11) + Group(1, 10)).Data);
  // The group moved to the front, so the option's offset must follow it or it would point at a
  // different group.
  EXPECT_EQ(FindBootOption(2)->GroupOffset, 0);
  EXPECT_EQ(DeleteBootOption(2), EFI_UNSUPPORTED);
}

TEST(DevicePathText, NamesEachNodeAndSurvivesShortOnes) {
  const Bytes Path =
      rig::DevicePath()
          .Pci(0x1F, 2)
          .Node(ATAPI_DEVICE_PATH{.PrimarySecondary = 1})
          .Node(HARDDRIVE_DEVICE_PATH{.PartitionNumber = 2, .Signature = {0xEF, 0xBE}, .SignatureType = 1})
          .Node(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, Bytes{1})
          .WithEnd();
  // The signature bytes EF BE are read as a little-endian number. The vendor node has one byte of
  // data, too short for the GUID it should begin with, so it is shown by type and subtype alone.
  EXPECT_EQ(rig::ToUtf8(DevicePathNodeToText(reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(Path.data()))),
            R"(PCI(1F|2)\ATA(Sec,Ma)\HD(Part2,Sig0000BEEF)DevicePath(Type 1, SubType 4))");
}

}  // namespace
