// Nothing is lost when the flash refuses a write in the middle of a save.
#include "gsetup/save/event_log.h"
#include "tests/host/actions/setup_fixture.h"

namespace {

constexpr char kNotSaved[] = "could not be saved";

// The board's count of saves is no setting: a second attempt rightly raises it again. Nor is the log of saves, which
// holds what each save wrote.
bool IsSetting(const rig::VARIABLE& Variable) {
  return (Variable.Attributes & EFI_VARIABLE_NON_VOLATILE) && Variable.Name != u"SetUpdateCountVar" &&
         Variable.Name != u"BiosEventLog";
}

// Whatever the order of creation.
std::vector<rig::VARIABLE> StoredVariables() {
  std::vector<rig::VARIABLE> Stored = rig::Variables();
  std::erase_if(Stored, std::not_fn(IsSetting));
  std::stable_sort(Stored.begin(), Stored.end(), [](const auto& A, const auto& B) { return A.Name < B.Name; });
  return Stored;
}

class FailedWrites : public InSetup {
 protected:
  // In a routed store, the engine's own, a boot option and the boot order.
  void Edit() {
    SetFastBoot("Enabled");
    Choose("Boot Logo Display", "Disabled");
    Choose("Boot Option #1", "Disabled");
  }

  void UndoEdits() {
    SetFastBoot("Disabled");
    Choose("Boot Logo Display", "Auto");
    Choose("Boot Option #2", "First disk");
    Choose("Boot Option #1", "First disk");
  }

  std::string Values() {
    Open({"Boot"});
    return ValueOf("Fast Boot") + ValueOf("Boot Logo Display") + ValueOf("Boot Option #1") + ValueOf("Boot Option #2");
  }

  void Save() { RunExitItem("Save Changes"); }

  // Lists the writes from now on that would change a variable, and fails those to the named one.
  void FailWritesTo(const std::u16string& Name) {
    rig::FilterVariableWrites([this, Name](const rig::VARIABLE& Write) {
      if (IsSetting(Write) && rig::VariableData(Write.Name, Write.Vendor) != Write.Data)
        mChanged.push_back(Write.Name);
      return Write.Name == Name ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    });
  }

  void ExpectToBeToldAndMendFlash() {
    ASSERT_TRUE(Shows(kNotSaved));
    Type(u"\r");
    FailWritesTo(u"");
  }

  std::vector<std::u16string> mChanged;
};

TEST_F(FailedWrites, EachIsReportedKeepsTheEditsAndIsMadeUpForByTheNextSave) {
  Save();  // creates the variables that so far had only their defaults
  const std::vector<rig::VARIABLE> Before = rig::Variables();
  Edit();
  const std::string Edited = Values();
  FailWritesTo(u"");
  Save();
  const std::vector<rig::VARIABLE> Clean = StoredVariables();
  const std::vector<std::u16string> Writes = mChanged;
  ASSERT_THAT(Writes, testing::IsSupersetOf({u"Setup", u"OXAQVTSetup", u"Boot0001", u"BootOrder"}));

  for (const std::u16string& Name : Writes) {
    SCOPED_TRACE(rig::ToUtf8(Name));
    UndoEdits();
    Save();
    rig::Variables() = Before;
    Edit();
    FailWritesTo(Name);
    Save();
    ASSERT_NO_FATAL_FAILURE(ExpectToBeToldAndMendFlash());
    EXPECT_EQ(Values(), Edited);
    Save();
    EXPECT_FALSE(Shows(kNotSaved));
    EXPECT_TRUE(StoredVariables() == Clean);
  }
}

// What the screens keep of their own, and how the message names it when its write alone fails.
struct OWN_VARIABLE {
  std::u16string Name;
  std::string Subject;
};

class ScreensOwn : public FailedWrites, public testing::WithParamInterface<OWN_VARIABLE> {};

TEST_P(ScreensOwn, IsNamedAloneAndWrittenByTheNextSave) {
  SetFastBoot("Enabled");
  FailWritesTo(GetParam().Name);
  Press(SCAN_F10);
  Type(u"\r");
  EXPECT_TRUE(Shows("These could not be saved and are still changed: " + GetParam().Subject +
                    ". Your other changes were saved."));
  ASSERT_NO_FATAL_FAILURE(ExpectToBeToldAndMendFlash());
  EXPECT_EQ(Stored().FastBoot, 1);

  bool Written = false;
  rig::FilterVariableWrites([&](const rig::VARIABLE& Write) {
    Written |= Write.Name == GetParam().Name;
    return EFI_SUCCESS;
  });
  Press(SCAN_F10);
  Type(u"\r");
  EXPECT_TRUE(Written);
  EXPECT_THAT(ReadEventLog(), testing::Contains(u"Fast Boot [Disabled]->[Enabled]"));
}

INSTANTIATE_TEST_SUITE_P(, ScreensOwn,
                         testing::Values(OWN_VARIABLE{u"BiosEventLog", "Last Modified"},
                                         OWN_VARIABLE{u"MyFav", "My Favorite & Shortcut"},
                                         OWN_VARIABLE{u"FPLayoutOrder", "Order of the Start tiles"}),
                         [](const auto& Info) { return rig::ToUtf8(Info.param.Name); });

TEST_F(FailedWrites, ADiscardAfterwardsShowsWhatIsStoredAndStillResetsForIt) {
  Open({"Boot", "Compatibility Support Module"});
  Choose("OS Type", "Other System");
  Open({"Boot"});
  Choose("Boot Option #1", "Disabled");
  FailWritesTo(u"Boot0001");
  Save();
  ASSERT_NO_FATAL_FAILURE(ExpectToBeToldAndMendFlash());
  RunExitItem("Discard Changes");
  Open({"Boot"});
  EXPECT_EQ(ValueOf("Boot Option #2"), "First disk");
  RunExitItem("Discard Changes & Exit");
  EXPECT_TRUE(rig::RunUntil([] { return rig::RequestedReset().has_value(); }, std::chrono::seconds(1)));
}

// As a platform locks the passwords' variable once a boot option may have run.
TEST_F(FailedWrites, ALockedVariableRefusesTheChangeWhereItIsMadeAndAnUnlockedOneTakesIt) {
  constexpr char kLocked[] = "This cannot be changed now: a boot option has run since the last restart.";
  rig::FilterVariableWrites(
      [](const rig::VARIABLE& Write) { return Write.Name == u"OXAQVTSetup" ? EFI_WRITE_PROTECTED : EFI_SUCCESS; });
  Open({"Main", "Security"});
  Activate("Administrator Password");
  EXPECT_TRUE(Shows(kLocked));
  EXPECT_FALSE(Shows("Create New Password"));
  Type(u"\r");
  Open({"Boot"});
  Choose("Boot Logo Display", "Disabled");
  EXPECT_TRUE(Shows(kLocked));
  Type(u"\r");
  EXPECT_EQ(ValueOf("Boot Logo Display"), "Auto");
  Press(SCAN_F10);
  EXPECT_TRUE(Shows("You have not made any changes to the BIOS settings."));
  Press(SCAN_ESC);

  FailWritesTo(u"");
  Choose("Boot Logo Display", "Disabled");
  EXPECT_FALSE(Shows(kLocked));
  EXPECT_EQ(ValueOf("Boot Logo Display"), "Disabled");
  EXPECT_THAT(mChanged, testing::IsEmpty());
}

// Changes made before a boot option ran, which the lock then keeps from being saved: the list says why before Ok, and
// the log holds only what was written.
TEST_F(FailedWrites, AChangeThatALockKeepsUntilARestartIsListedWithTheReason) {
  constexpr char kAfterRestart[] = " (can be changed after a restart)";
  Open({"Main", "Security"});
  Activate("Administrator Password");
  Type(u"abc\rabc\r\r");
  Open({"Boot"});
  Choose("Boot Logo Display", "Disabled");
  SetFastBoot("Enabled");
  rig::FilterVariableWrites(
      [](const rig::VARIABLE& Write) { return Write.Name == u"OXAQVTSetup" ? EFI_WRITE_PROTECTED : EFI_SUCCESS; });

  Press(SCAN_F10);
  EXPECT_THAT(Texts(), testing::IsSupersetOf({std::string("Administrator Password []->[]") + kAfterRestart,
                                              std::string("Boot Logo Display [Auto]->[Disabled]") + kAfterRestart,
                                              std::string("Fast Boot [Disabled]->[Enabled]")}));
  Type(u"\r");
  EXPECT_TRUE(Shows("These could not be saved and are still changed: Administrator Password, Boot Logo Display."));
  Type(u"\r");
  EXPECT_EQ(Stored().FastBoot, 1);
  EXPECT_THAT(ReadEventLog(), testing::ElementsAre(testing::_, u"Fast Boot [Disabled]->[Enabled]"));
}

}  // namespace
