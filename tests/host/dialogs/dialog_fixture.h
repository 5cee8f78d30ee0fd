// The engine behind a text console that already shows something.
#pragma once

#include "engine/support/hii_strings.h"
#include "engine/text_screen/text_output.h"
#include "tests/host/engine/engine_fixture.h"

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

class DialogTest : public EngineTest {
 protected:
  void StartOnFilledScreen() {
    StartEngine();
    SelectTextMode();
    ClearTextScreen();
    for (UINTN Row = 0; Row + 1 < gTextRows; ++Row)
      WriteTextAt(0, Row, std::u16string(gTextColumns, u'.'), kNormalTextAttribute);
    FlushTextScreenBuffer();
    mBackground = rig::ConsoleText();
    gPostPhase = POST_PHASE::Waiting;
  }

  // Runs a dialog until it waits for the user.
  void Open(std::function<EFI_STATUS()> Dialog) {
    rig::Start([this, Dialog] { mStatus = Dialog(); });
    rig::RunFor(10ms);
  }

  void ExpectClosed(EFI_STATUS Status = EFI_SUCCESS) {
    ASSERT_TRUE(rig::Finished()) << rig::ConsoleText();
    EXPECT_EQ(mStatus, Status);
    EXPECT_EQ(rig::ConsoleText(), mBackground);
  }

  // The text in white on black.
  static std::string Highlighted() {
    std::u16string Text;
    for (UINTN Cell = 0; Cell + 1 < gTextColumns * gTextRows; ++Cell) {
      const auto [Character, Attribute] = rig::ConsoleCell(Cell % gTextColumns, Cell / gTextColumns);
      if (Attribute == kBrightTextAttribute && Character != u' ')
        Text += Character;
    }
    return rig::ToUtf8(Text);
  }

  std::string mBackground;
  EFI_STATUS mStatus = EFI_NOT_STARTED;
};
