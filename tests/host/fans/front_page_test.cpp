/*
 * Tests the page of tiles that appears on leaving Setup, together with its boot priority and boot
 * override popups. The fixture adds three boot options that record their own start, and
 * ReachFrontPage enters Setup and leaves it again to get to the tiles. Tile order is kept in a
 * variable that the next save writes, whereas the priority popup writes the boot order itself once
 * its question is confirmed. Leaving through Continue ends the session and carries out a reset
 * that is still due.
 */
#include "gsetup/front/front_page.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/launch.h"
#include "gsetup/save/event_log.h"
#include "tests/host/actions/setup_fixture.h"
#include "toolkit/core/element.h"

namespace {

using testing::ElementsAre;

class FrontPage : public InSetup {
 protected:
  // Does not call InSetup's SetUp; tests enter Setup later themselves, so they can still add
  // options and variables that must exist beforehand.
  void SetUp() override {
    for (const UINT16 Number : {1, 2, 3})
      rig::AddBootOption(Number, u"Disk " + std::u16string(1, u'0' + Number), [=, this] { Booted.push_back(Number); });
  }

  void ReachFrontPage() {
    Enter();
    Press(SCAN_ESC);
    Click("Ok");
    Settle();
  }

  std::vector<std::string> Tiles() const {
    std::vector<std::string> Names = {"Setup", "Continue", "Shell", "Boot Priority", "Boot Override"};
    // Sorts by position on screen, left to right, so all five tiles must be showing.
    std::ranges::sort(Names, {}, [this](const std::string& Name) { return Find(Name)->GetAbsX(); });
    return Names;
  }

  void DragOnto(const std::string& From, const std::string& To) {
    const auto Middle = [this](const std::string& Text) {
      const raster::IntRect Box = Find(Text)->GetBounds();
      return std::pair{(Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2};
    };
    Drag(Middle(From).first, Middle(From).second, Middle(To).first, Middle(To).second);
    Settle();
  }

  std::vector<UINT16> Booted;
};

TEST_F(FrontPage, TheDraggedTileOrderIsWrittenByTheNextSave) {
  ReachFrontPage();
  rig::SaveScreenshot("front_page");
  EXPECT_THAT(Tiles(), ElementsAre("Setup", "Continue", "Shell", "Boot Priority", "Boot Override"));
  DragOnto("Shell", "Setup");
  // The drag alone must not create the variable.
  EXPECT_EQ(rig::FindVariable(kTileOrderName, kTileOrderGuid), nullptr);

  Click("Setup");
  Settle();
  Press(SCAN_F10);
  Click("Ok");
  // The five tiles are numbered 5 to 9 in their default order, so Shell, dropped on the first
  // place, puts 7 in front.
  EXPECT_THAT(ParseOrder(rig::VariableData(kTileOrderName, kTileOrderGuid)), ElementsAre(7, 5, 6, 8, 9));
}

class StoredTileOrder : public FrontPage, public testing::WithParamInterface<std::pair<OptionOrder, const char*>> {};

TEST_P(StoredTileOrder, CountsOnlyWhenItHasEachTileOnce) {
  rig::PutVariable(kTileOrderName, kTileOrderGuid, BytesOfElements(GetParam().first));
  ReachFrontPage();
  EXPECT_EQ(Tiles().front(), GetParam().second);
  // The focus starts on whichever tile is first, so it follows the stored order as well.
  EXPECT_EQ(Focused(), GetParam().second);
}

// A full permutation is used as it stands. A repeated tile, an unknown number or a list that is
// too short each bring back the default order, with Setup in front.
INSTANTIATE_TEST_SUITE_P(, StoredTileOrder,
                         testing::Values(std::pair{OptionOrder{9, 8, 7, 6, 5}, "Boot Override"},
                                         std::pair{OptionOrder{9, 9, 7, 6, 5}, "Setup"},
                                         std::pair{OptionOrder{9, 8, 7, 6, 500}, "Setup"},
                                         std::pair{OptionOrder{9, 8}, "Setup"}));

TEST_F(FrontPage, ThePriorityPopupWritesOnlyAConfirmedOrder) {
  rig::AddBootOption(4, u"Disabled disk");
  // Attributes are the first field of a load option, so their lowest byte holds the active bit.
  // The inactive option must keep its last place through the saves below.
  rig::FindVariable(u"Boot0004")->Data[0] &= ~LOAD_OPTION_ACTIVE;
  ReachFrontPage();
  Click("Boot Priority");
  rig::SaveScreenshot("boot_priority_popup");
  DragOnto("Disk 2", "Disk 1");
  Press(SCAN_ESC);
  Click("Cancel");
  // Cancelling leaves both the dragged order and storage untouched.
  EXPECT_THAT(ReadBootOrder(), ElementsAre(1, 2, 3, 4));

  Click("Boot Priority");
  DragOnto("Disk 3", "Disk 1");
  Press(SCAN_F10);  // means nothing here, and must not take the dragged order away
  Click("Exit (ESC)");
  Click("Ok");
  EXPECT_THAT(ReadBootOrder(), ElementsAre(3, 1, 2, 4));
  // The log names the position and the options before and after.
  EXPECT_THAT(ReadEventLog(), testing::Contains(u"Boot Option #1 [Disk 1]->[Disk 3]"));

  Click("Boot Priority");
  DragOnto("Disk 2", "Disk 1");
  Press(SCAN_ESC);
  Click("Ok");
  // The popup opens with the order saved last, {3, 1, 2}, so this drag gives {3, 2, 1} and not
  // something based on the original order.
  EXPECT_THAT(ReadBootOrder(), ElementsAre(3, 2, 1, 4));
}

TEST_F(FrontPage, TheOverridePopupBootsItsEntryAndContinueLeaves) {
  ReachFrontPage();
  Click("Boot Override");
  rig::SaveScreenshot("boot_override_popup");
  Press(SCAN_DOWN);
  Type(u"\r");
  EXPECT_THAT(Booted, ElementsAre(2));
  // The started entry returns, and the page has to be on screen again.
  EXPECT_TRUE(Shows("Start"));

  Click("Continue");
  EXPECT_TRUE(rig::Finished());
}

TEST_F(FrontPage, CancellingTheOverridePopupsQuestionGoesBackToIt) {
  ReachFrontPage();
  Click("Boot Override");
  // Cancel has to be tried first, because Ok closes the popup that the second round still needs.
  for (const auto& [Answer, Stays] : {std::pair("Cancel", true), std::pair("Ok", false)}) {
    Press(SCAN_ESC);
    Click(Answer);
    EXPECT_EQ(Shows("Disk 2"), Stays) << Answer;
  }
}

TEST_F(FrontPage, AResetThatSavedValuesNeedSurvivesLeavingThePagesTwice) {
  Enter();
  Open({"Advanced"});
  Choose("IOMMU", "Disabled");
  RunExitItem("Save Changes");
  // The first round goes from Setup to the page and back in; the second goes out through Continue.
  // The need for a reset comes from the save before the loop and must last through both.
  for (const char* Tile : {"Setup", "Continue"}) {
    Press(SCAN_ESC);
    Click("Ok");
    Click(Tile);
  }
  EXPECT_TRUE(rig::RunUntil([] { return rig::RequestedReset().has_value(); }));
}

}  // namespace

namespace {

// The board's own shell is started first; only when no shell of any kind starts does the tile say so.
TEST_F(FrontPage, TheShellTileStartsAShellOrSaysWhyNot) {
  int Starts = 0;
  ReachFrontPage();
  Click("Shell");
  // No shell has been added yet, so the tile can only report the failure.
  EXPECT_TRUE(Shows("The EFI shell was not found"));
  Click("Ok");
  EXPECT_FALSE(Shows("The EFI shell was not found"));

  // The image counts its starts through a reference to Starts and returns at once, so the page
  // comes back straight after.
  rig::AddFirmwareSection(kBuiltInShellFile, EFI_SECTION_PE32,
                          rig::MakeImage([&](EFI_HANDLE) { return ++Starts, EFI_SUCCESS; }));
  Click("Shell");
  EXPECT_EQ(Starts, 1);
  EXPECT_FALSE(Shows("The EFI shell was not found"));
  EXPECT_TRUE(Shows("Boot Override"));
}

}  // namespace
