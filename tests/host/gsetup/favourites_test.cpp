// The list of favourites, and the picker.
#include "gsetup/favourites/favourites.h"

#include <gmock/gmock.h>

#include "forms/tables/tables.h"
#include "gsetup/advanced/navigation.h"
#include "tests/host/rig/whole_setup.h"
#include "toolkit/core/element.h"

namespace {

// Runs the whole setup and works the favourites picker by keys and clicks, then compares the
// loaded list, the screen and the stored MyFav variable. The list survives from one session to the
// next through that variable, so the tests save, leave and enter again before they check what was
// kept. A stored record takes six bytes, which is how the size of the variable tells the number of
// records.
constexpr EFI_GUID kVendor = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr UINTN kDefaultCount = 16;

class Favourites : public testing::Test {
 protected:
  void Press(UINT16 ScanCode) {
    rig::PressKey(ScanCode);
    Setup.Settle();
  }

  void FocusInPicker(const std::string& Text) {
    // The limit of 60 steps ends the search when no row has this text. The assertion after it
    // returns from this helper, not from the test that called it.
    for (int Step = 0; Step < 60 && Setup.Focused() != Text; ++Step)
      Press(SCAN_DOWN);
    ASSERT_EQ(Setup.Focused(), Text);
  }

  void SaveAndEnterAgain() {
    // Saving comes before leaving, so that the next session starts from the stored list.
    EXPECT_EQ(SaveFavorites(), EFI_SUCCESS);
    Setup.Leave();
    Setup.Enter();
  }

  rig::WholeSetup Setup;
};

TEST_F(Favourites, TheDefaultsApplyOnceAndNotAfterDeleteAll) {
  Setup.Enter();
  EXPECT_EQ(GetFavoriteControls().size(), kDefaultCount);
  // A second session without a save must not add the defaults to the list again.
  Setup.Leave();
  Setup.Enter();
  EXPECT_EQ(GetFavoriteControls().size(), kDefaultCount);

  Setup.Open({"My Favorites"});
  EXPECT_TRUE(Setup.Shows("Fast Boot"));
  Press(SCAN_F3);
  Setup.Click("Delete All");
  Press(SCAN_ESC);
  EXPECT_FALSE(Setup.Shows("Fast Boot")) << "the page behind the picker follows";
  SaveAndEnterAgain();
  EXPECT_TRUE(GetFavoriteControls().empty());

  Press(SCAN_F3);
  Setup.Click("Recover Default");
  // The second click must not double the entries: the variable still ends up with 16 records of 6
  // bytes, 96 in all.
  Setup.Click("Recover Default");
  EXPECT_TRUE(Setup.Shows("Fast Boot"));
  SaveAndEnterAgain();
  EXPECT_EQ(rig::VariableData(u"MyFav", kVendor).size(), kDefaultCount * 6);
}

TEST_F(Favourites, TheKeyboardAddsOnceRemovesAndJumps) {
  // Three 16-bit numbers make one record, here for a question that is not loaded. It does not
  // count among the favourite controls, yet it has to outlive the save.
  const UINT16 NotLoaded[] = {1, 2, 999};
  rig::PutVariable(u"MyFav", kVendor, BytesOf(NotLoaded));
  Setup.Enter();
  Press(SCAN_F3);
  FocusInPicker("System Identity");
  EXPECT_FALSE(Setup.Shows("Asset Tag"));
  Press(SCAN_RIGHT);
  for (const char* Question : {"System Name", "Asset Tag"}) {
    FocusInPicker(Question);
    // The second Enter on the same question neither adds it twice nor takes it out, so two
    // questions give two favourites.
    rig::Type(u"\r\r");
  }
  EXPECT_EQ(GetFavoriteControls().size(), 2u);
  Press(SCAN_F10);
  EXPECT_TRUE(Setup.Shows("Setup Tree Map")) << "the hot keys rest";

  rig::Type(u"\t\t\t\t");
  EXPECT_EQ(Setup.Focused(), "Asset Tag");
  Press(SCAN_DELETE);
  EXPECT_EQ(Setup.Focused(), "System Name");
  Press(SCAN_F4);
  EXPECT_THAT(Setup.Focused(), testing::StartsWith("System Name | "));
  EXPECT_TRUE(Setup.Shows("Main \\ System Identity"));

  SaveAndEnterAgain();
  EXPECT_EQ(GetFavoriteControls().size(), 1u);
  // 12 bytes are two records: the one put there at the start and System Name.
  EXPECT_EQ(rig::VariableData(u"MyFav", kVendor).size(), 12u) << "the record without a question stays";
}

TEST_F(Favourites, TheTreeExpandsScrollsAndSurvivesACycleOfGotos) {
  Setup.Enter();
  // A goto from Security back to Main.
  SETUP_PAGE_RECORD& Main = *FindPageByFormId(kStartFormId);
  // This is a copy of the last link on the main page, so pointing it elsewhere leaves the real
  // link to Security alone.
  SETUP_CONTROL_RECORD Back = *Main.Controls.back();
  SETUP_PAGE_RECORD& Security = *GetPageRecord(Back.TargetPage);
  Back.TargetPage = Main.PageId;
  Security.Controls.push_back(&Back);
  Press(SCAN_F3);
  // Main leads to Security and Security back to Main, so expanding must stop at a page it has
  // already been through.
  Setup.Click("expand all");
  EXPECT_TRUE(Setup.Shows("User Password"));
  // The page holds a pointer to a local record, which has to go before the test returns.
  Security.Controls.pop_back();

  Setup.Click("Advanced");
  Setup.Click("expand all");
  const int Top = Setup.Find("CPU Configuration")->GetAbsY();
  // The click scrolls the tree, so the row moves up. Collapsing brings it back to where it was.
  Setup.Click(214, 666);
  EXPECT_LT(Setup.Find("CPU Configuration")->GetAbsY(), Top);
  Setup.Click("collapse all");
  EXPECT_EQ(Setup.Find("CPU Configuration")->GetAbsY(), Top);
  EXPECT_FALSE(Setup.Shows("Legacy USB Support"));
}

}  // namespace
