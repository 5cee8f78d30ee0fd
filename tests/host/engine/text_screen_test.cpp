#include <gmock/gmock.h>

#include "engine/hooks/default_handlers.h"
#include "engine/support/print.h"
#include "engine/support/strings.h"
#include "engine/text_screen/colour_codes.h"
#include "engine/text_screen/post_text.h"
#include "engine/text_screen/text_output.h"
#include "tests/host/rig/firmware.h"

namespace {

using testing::ElementsAre;

std::vector<std::string> gWrites;
decltype(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::OutputString) gOutputString;

class TextScreen : public testing::Test {
 protected:
  TextScreen() {
    gWrites.clear();
    AllocateTextScreenBuffers();
    SelectTextMode();
    ClearTextScreen();
    StartEngineDefaults();
    gOutputString = std::exchange(gST->ConOut->OutputString, [](auto* Console, const CHAR16* Text) {
      gWrites.push_back(std::to_string(Console->Mode->CursorColumn) + ":" + rig::ToUtf8(Text));
      return gOutputString(Console, Text);
    });
  }

  // What the console is sent, each as "column:text".
  static std::vector<std::string> Flush() {
    MarkAllRowsDirty();
    FlushTextScreenBuffer();
    return std::exchange(gWrites, {});
  }
};

TEST_F(TextScreen, AFlushSendsLittleMoreThanTheChanges) {
  EXPECT_THAT(Flush(), ElementsAre());
  WriteTextAt(30, 1, u"x", kKeepTextAttribute);
  EXPECT_THAT(Flush(), ElementsAre("30:x"));
  WriteTextAt(3, 2, u"a    b", kKeepTextAttribute);
  EXPECT_THAT(Flush(), ElementsAre("0:   a    b"));

  WriteTextAt(40, 3, u"12345678", 0x1F);
  Flush();
  WriteTextAt(43, 3, u"-", kKeepTextAttribute);
  EXPECT_THAT(Flush(), ElementsAre("40:123-5678"));
  EXPECT_EQ(rig::ConsoleCell(43, 3), (rig::TEXT_CELL{u'-', 0x1F}));
}

TEST_F(TextScreen, ANarrowCharacterAlsoWipesTheOtherHalfOfAWideOne) {
  WriteTextAt(30, 1, u"語", kKeepTextAttribute);
  EXPECT_THAT(Flush(), ElementsAre("30:語"));
  WriteTextAt(30, 1, u"a", kKeepTextAttribute);
  EXPECT_THAT(Flush(), ElementsAre("30:a "));
}

TEST_F(TextScreen, TextIsShownAgainAfterTheConsoleWasCleared) {
  for (int Round = 0; Round < 2; ++Round) {
    ClearTextScreen();
    WriteTextAt(0, 0, u"again", kNormalTextAttribute);
    Flush();
    EXPECT_EQ(rig::ConsoleRow(0), "again");
  }
}

TEST_F(TextScreen, WritingStopsAtTheEndOfTheScreenAndNeverScrollsIt) {
  WriteTextAt(0, 0, u"top", kNormalTextAttribute);
  WriteTextAt(96, 30, std::u16string(5000, u'x'), kBrightTextAttribute);
  WriteTextAt(9000, 30, u"far", kBrightTextAttribute);
  PutCell(u'y', 9000);
  DrawTextBox(200, 29, 500, 500, 0x1F, true, true);
  Flush();
  EXPECT_EQ(rig::ConsoleRow(0), "top");
  EXPECT_EQ(rig::ConsoleRow(30), std::string(96, ' ') + "xxx");
}

TEST_F(TextScreen, ColourSequencesChangeTheAttributeAndTakeNoRoom) {
  WriteTextAt(0, 0, u"a\x1B[;37;mb\x1B[1;31;44mc\x1B[;;md", 0x12);
  Flush();
  EXPECT_EQ(rig::ConsoleRow(0), "abcd");
  const UINT8 Expected[] = {0x12, 0x17, 0x1C, 0x12, kNormalTextAttribute};
  for (UINTN Column = 0; Column < std::size(Expected); ++Column)
    EXPECT_EQ(rig::ConsoleCell(Column, 0).Attribute, Expected[Column]) << Column;
  EXPECT_EQ(TextView(StripColourCodes(u"a\x1B[;37;mb\\x1b[1;31;mc\x1B[").get()), u"abc\x1B[");
}

TEST_F(TextScreen, BoxesAndAlignedText) {
  DrawTextBox(1, 1, 6, 3, 0x1F, true, true);
  WriteTextAligned(0, 80, 5, TEXT_ALIGNMENT::Centre, u"0123456789", kNormalTextAttribute);
  WriteTextAligned(0, 8, 6, TEXT_ALIGNMENT::Right, u"abc", kNormalTextAttribute);
  WriteTextAligned(2, 6, 7, TEXT_ALIGNMENT::Centre, u"too long", kNormalTextAttribute);
  Flush();
  EXPECT_EQ(rig::ConsoleRow(1) + rig::ConsoleRow(2) + rig::ConsoleRow(3), " ┌────┐ │    │ └────┘");
  EXPECT_EQ(rig::ConsoleCell(8, 4).Attribute, 0);
  EXPECT_EQ(rig::ConsoleRow(5), std::string(35, ' ') + "0123456789");
  EXPECT_EQ(rig::ConsoleRow(6), "     abc");
  EXPECT_EQ(rig::ConsoleRow(7), "  too");

  SavedTextScreen Saved = SaveTextScreen();
  FillTextRect(0, 0, 100, 31, 0x4F);
  Flush();
  EXPECT_EQ(rig::ConsoleCell(98, 29).Attribute, 0x4F);
  EXPECT_EQ(rig::ConsoleCell(99, 29).Attribute, kNormalTextAttribute);
  EXPECT_EQ(rig::ConsoleCell(98, 30).Attribute, kNormalTextAttribute);
  RestoreTextScreen(std::move(Saved));
  EXPECT_EQ(rig::ConsoleRow(6), "     abc");
}

TEST_F(TextScreen, Wrapping) {
  EXPECT_THAT(WrapText(u"one two three\r\n\nfour", 8), ElementsAre(u"one two", u"three", u"", u"four"));
  EXPECT_THAT(WrapText(u"abcdefgh", 3), ElementsAre(u"abc", u"def", u"gh"));
  EXPECT_THAT(WrapText(u"\x1B[;31;mab cd", 3), ElementsAre(u"\x1B[;31;mab", u"\x1B[;31;mcd"));
  EXPECT_THAT(WrapText(u"語語", 1), ElementsAre(u"語", u"語"));
  EXPECT_EQ(WrapText(u"\x1B[;31;m" + std::u16string(500, u'x'), 0).size(), 500u);
}

TEST_F(TextScreen, EarlyPostMessagesAppearBelowTheLogo) {
  WritePostMessage(u"first\r\nsecond", POST_TEXT_MODE::AsLine);
  EXPECT_THAT(gWrites, ElementsAre());
  PlacePostTextWindow(4);
  WritePostMessage(u"Memory ", POST_TEXT_MODE::AtCursor);
  WritePostMessage(u"10%\rMemory 99%\n", POST_TEXT_MODE::AtCursor);
  WritePostMessage(std::u16string(81, u'w'), POST_TEXT_MODE::AsLine);
  EXPECT_THAT(rig::ConsoleText(),
              testing::StartsWith("\n\n\n\nfirst\nsecond\nMemory 99%\n" + std::string(80, 'w') + "\nw\n\n"));
}

TEST_F(TextScreen, ThePostWindowScrollsBetweenItsTopAndBottom) {
  WriteTextAt(0, 1, u"logo", kNormalTextAttribute);
  PlacePostTextWindow(0);
  gPostWindowTop = gPostTextRow = 2;
  for (int Line = 1; Line <= 40; Line += 2)
    WritePostMessage(FormatText(u"%d\n%d", Line, Line + 1), POST_TEXT_MODE::AsLine);
  Flush();
  EXPECT_EQ(rig::ConsoleRow(1), "logo");
  EXPECT_EQ(rig::ConsoleRow(2), "18");
  EXPECT_EQ(rig::ConsoleRow(24), "40");
  EXPECT_EQ(rig::ConsoleRow(25), "");
}

TEST_F(TextScreen, PostMessagesSurviveANarrowerGrid) {
  WritePostMessage(u"one\ntwo\nthree", POST_TEXT_MODE::AsLine);
  RepackTextBufferRows(80);
  SetTextGrid(80, 25);
  SelectTextMode();
  PlacePostTextWindow(23);
  EXPECT_EQ(rig::ConsoleText(), std::string(23, '\n') + "two\nthree\n");
}

}  // namespace
