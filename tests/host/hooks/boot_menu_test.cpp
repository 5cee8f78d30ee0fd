#include "engine/boot/boot_menu.h"

#include "engine/hooks/hooks.h"
#include "engine/support/languages.h"
#include "engine/support/print.h"
#include "platform/protocols/board_post.h"
#include "tests/host/engine/engine_fixture.h"
#include "tests/host/rig/whole_setup.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class TextBootMenu : public EngineTest {
 protected:
  void AddOptions(UINT16 Count) {
    for (UINT16 Number = 0; Number < Count; ++Number) {
      const std::u16string Name = Number == 1 ? std::u16string(40, u'x') : FormatText(u"Disk %d.", Number);
      rig::AddBootOption(Number, Name, [this, Number] { mBooted.push_back(Number); });
    }
  }

  void Show(void (*Menu)()) {
    ShowPostScreen();
    EnumerateBootVariables();
    LoadLanguageTable();
    gPostPhase = POST_PHASE::Waiting;
    ASSERT_EQ(InitBootMenu(), EFI_SUCCESS);
    rig::Start([Menu] {
      Menu();
      RunBootMenuSelectionHook();
    });
    rig::RunFor(std::chrono::milliseconds(50));
  }

  std::vector<int> mBooted;
};

TEST_F(TextBootMenu, ScrollsAndBootsTheChoiceAndThenTheOthers) {
  AddOptions(12);
  Show(RunBootMenu);
  EXPECT_THAT(rig::ConsoleRow(8), HasSubstr("BBS MENU"));
  EXPECT_THAT(rig::ConsoleRow(11), HasSubstr(" " + std::string(25, 'x') + "... "));
  EXPECT_EQ(rig::ConsoleCell(17, 9).Character, u'├');
  EXPECT_EQ(rig::ConsoleCell(50, 17).Character, u'▼');
  EXPECT_EQ(rig::ConsoleCell(50, 10).Character, u' ');

  for (int Count = 0; Count < 8; ++Count)
    rig::PressKey(SCAN_DOWN);
  EXPECT_THAT(rig::ConsoleRow(17), HasSubstr("Disk 8."));
  EXPECT_EQ(rig::ConsoleCell(20, 17).Attribute, 0x0F);
  EXPECT_EQ(rig::ConsoleCell(20, 16).Attribute, 0x07);
  EXPECT_EQ(rig::ConsoleCell(50, 10).Character, u'▲');
  rig::PressKey(SCAN_UP);
  rig::Type(u"\r");
  ASSERT_TRUE(rig::RunUntil(rig::Finished));
  EXPECT_THAT(mBooted, ElementsAre(7, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11));
  EXPECT_EQ(rig::VariableAs<UINT32>(u"BbsPopupCalled", kBootStateGuid), 0x55AA55AA);
}

TEST_F(TextBootMenu, EscNeverBootsADisabledEntry) {
  AddOptions(1);
  rig::FindVariable(u"Boot0000")->Data[0] = 0;
  Show(RunBootMenu);
  EXPECT_THAT(rig::ConsoleText(), Not(HasSubstr("Disk 0.")));
  rig::PressKey(SCAN_ESC);
  ASSERT_TRUE(rig::RunUntil(rig::Finished));
  EXPECT_THAT(mBooted, IsEmpty());
}

TEST_F(TextBootMenu, AHiddenOptionIsNeitherNamedNorShown) {
  AddOptions(3);
  rig::FindVariable(u"Boot0002")->Data[0] |= LOAD_OPTION_HIDDEN;
  Show(RunBootMenu);
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("Disk 0."));
  EXPECT_THAT(rig::ConsoleText(), Not(HasSubstr("Disk 2.")));
}

TEST_F(TextBootMenu, TheDialogVersionCanAskForSetupInstead) {
  AddOptions(1);
  Show(RunBootFlowBootMenuHook);
  EXPECT_THAT(rig::ConsoleText(), HasSubstr("Disk 0."));
  rig::PressKey(SCAN_DOWN);
  rig::Type(u"\r");
  ASSERT_TRUE(rig::RunUntil(rig::Finished));
  EXPECT_TRUE(gSetupRequested);
  EXPECT_THAT(mBooted, IsEmpty());
}

}  // namespace
