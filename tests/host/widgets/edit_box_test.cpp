#include "toolkit/widgets/edit_box.h"

#include "engine/input/string_step_key.h"
#include "tests/host/widgets/fixture.h"
#include "toolkit/widgets/multi_line_editor.h"

namespace {

class EditBox : public WidgetTest {
 protected:
  EditBox() { Focus(Box); }

  void MakeQuick() { Box->ApplyProperties({{{QuickCommit, true}}}); }
  void FeedNumber(ValueStyle Style, UINT64 Value, NUMBER_RANGE Range) {
    Feed(Box, Style, ItemValue::Number(Value), Range);
  }
  const std::u16string& Shown() const { return Box->GetLabel().GetText(); }

  CEditBox* Box = Add<CEditBox>({{X, 20}, {Y, 20}, {Width, 300}, {Height, 32}, {TextColour, raster::kWhite}});
  CEditBox* Next = Add<CEditBox>({{X, 20}, {Y, 60}, {Width, 300}, {Height, 32}});
};

TEST_F(EditBox, ChecksRangeAndStepOnEnter) {
  using enum ValueStyle;
  using enum CharacterKind;
  const struct {
    ValueStyle Style;
    NUMBER_RANGE Range;
    std::u16string Keys;
    std::optional<UINT64> Stored;
    std::u16string Shown;
  } Cases[] = {
      {Unsigned8, {0, 100, 5, UnsignedDecimal}, u"13", 10, u"10"},
      {Unsigned8, {0, 100, 5, UnsignedDecimal}, u"101", {}, u"15"},
      {Unsigned8, {0, 255, 1, UnsignedDecimal}, u"300", {}, u"15"},
      {Unsigned8, {0, 255, 1, UnsignedDecimal}, u"x2a559", 255, u"255"},
      {Signed8, {0xEC, 20, 1}, u"7", 7, u"7"},
      {Unsigned64, {0, UINT64_MAX, 1, Hexadecimal}, u"fedcba9876543211", 0xFEDCBA9876543211, u"FEDCBA9876543211"},
      {Unsigned64, {0, UINT64_MAX, 1, UnsignedDecimal}, u"18446744073709551615", UINT64_MAX, u"18446744073709551615"},
      {Unsigned64, {0, UINT64_MAX, 1, UnsignedDecimal}, u"18446744073709551616", {}, u"15"},
  };
  MakeQuick();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::PrintToString(Case.Keys));
    FeedNumber(Case.Style, 15, Case.Range);
    Screen.Type(Case.Keys + u"\r");
    EXPECT_EQ(TakeNumbers(), Case.Stored ? std::vector{*Case.Stored} : std::vector<UINT64>());
    EXPECT_EQ(std::exchange(gApplication.InvalidRangeMessages, 0), Case.Stored ? 0 : 1);
    EXPECT_EQ(Shown(), Case.Shown);
  }
}

TEST_F(EditBox, StepsCommitAtOnceOnlyWithQuickCommit) {
  FeedNumber(ValueStyle::Signed16, 0, {static_cast<UINT64>(-2000), 2000, 1000});
  Screen.Type(u"---");
  EXPECT_EQ(Shown(), u"-2000");
  EXPECT_THAT(TakeNumbers(), IsEmpty());
  MakeQuick();
  Screen.Type(u"+");
  EXPECT_THAT(TakeNumbers(), ElementsAre(static_cast<UINT64>(-1000)));
}

TEST_F(EditBox, LeavingCommitsAQuickEditOnceAndRefillsAnEmptyOne) {
  MakeQuick();
  FeedNumber(ValueStyle::Unsigned8, 42, {0, 255, 1, CharacterKind::Hexadecimal});
  Screen.Click(Box->GetElement());
  EXPECT_EQ(gApplication.InputMode, HostedInputMode::Hexadecimal);
  Screen.Type(u"7");
  Screen.Click(Next->GetElement());
  EXPECT_THAT(TakeNumbers(), ElementsAre(7));

  Focus(Box);
  Screen.Type(u"\b");
  EXPECT_EQ(Shown(), u"");
  Press(SCAN_DOWN);
  EXPECT_EQ(Shown(), u"7");
  EXPECT_THAT(TakeNumbers(), IsEmpty());
  EXPECT_EQ(gApplication.InputMode, HostedInputMode::None);
}

TEST_F(EditBox, AStringKeepsToItsLengths) {
  Feed(Box, ValueStyle::Text, ItemValue::Text(u"ab"), TEXT_LIMITS{2, 6});
  Screen.Type(u"\b\r");
  EXPECT_EQ(Shown(), u"ab");
  Screen.Type(u" c-dxyz\r");  // in place of the value, which comes selected
  EXPECT_THAT(TakeCommits(), ElementsAre(ItemValue::Text(u" c-dxy")));

  MakeQuick();
  std::vector<UINT64> StepKeys;
  Owner = [&](const WIDGET_EVENT&, ItemValue&, CWidget&) { StepKeys.push_back(gStringStepKey); };
  Screen.Type(u"+-\r");
  EXPECT_THAT(StepKeys, ElementsAre(1, 2, 0));
}

TEST_F(EditBox, APasswordShowsOnlyStars) {
  Feed(Box, ValueStyle::Text, ItemValue::Text(u""), TEXT_LIMITS{0, 4});
  Screen.Type(u"****");
  const auto Stars = PixelsOf(Box->GetElement()->GetBounds());

  Feed(Box, ValueStyle::Password, ItemValue::Text(u"ab"), TEXT_LIMITS{0, 4, true});
  EXPECT_EQ(Shown(), u"**");
  Owner = [](const WIDGET_EVENT&, ItemValue& Value, CWidget&) {
    if (Value.AsNumber() == u'!')
      Value = ItemValue::Number(kRejectedCharacter);
  };
  Screen.Type(u"!\u00e9+ c");
  EXPECT_TRUE(PixelsOf(Box->GetElement()->GetBounds()) == Stars);

  Screen.Type(u"\r");
  EXPECT_THAT(TakeCommits(), ElementsAre(ItemValue::Text(u"ab+ "))) << "only what the power-on prompt can type";
  EXPECT_EQ(FindFocusElement(FocusQuery::Current), Next->GetElement());

  Focus(Box);
  Screen.Type(u"\b\b\b\b");
  Press(SCAN_DOWN);
  EXPECT_EQ(Shown(), u"****") << "also when it is refilled";
}

TEST_F(EditBox, TypingReplacesTheSelectedValueOrGoesWhereTheCaretIs) {
  const struct {
    std::u16string Value;
    std::vector<UINT16> Keys;  // 0 types the next text
    std::vector<std::u16string> Texts;
    std::optional<std::u16string> Committed;
  } Cases[] = {
      {u"0.0.0.0", {0}, {u"192.168.10.201"}, u"192.168.10.201"},
      {u"abc", {0, SCAN_LEFT, SCAN_LEFT, 0, SCAN_HOME, 0, SCAN_END, 0}, {u"xyz", u"Q", u"H", u"!"}, u"HxQyz!"},
      {u"abc", {0}, {u"\bd"}, u"abd"},  // Backspace takes off the last character
      {u"a", {0}, {u"\b"}, {}},         // and a text too short goes back
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::PrintToString(Case.Value));
    Feed(Box, ValueStyle::Text, ItemValue::Text(Case.Value), TEXT_LIMITS{1, 15});
    Focus(Box);
    EXPECT_TRUE(Box->IsValueSelected());
    auto Text = Case.Texts.begin();
    for (const UINT16 Key : Case.Keys) {
      if (Key != 0)
        Press(Key);
      else
        Screen.Type(*Text++);
    }
    Screen.Type(u"\r");
    EXPECT_EQ(TakeCommits(), Case.Committed ? std::vector{ItemValue::Text(*Case.Committed)} : std::vector<ItemValue>());
  }
}

TEST_F(EditBox, AClickPutsTheCaretIntoTheText) {
  Feed(Box, ValueStyle::Text, ItemValue::Text(u"iqn.2004-01.org"), TEXT_LIMITS{1, 223});
  const CElement& Label = *Box->GetLabel().GetElement();
  Focus(Next);
  Screen.Click(Label.GetAbsX() + 1, Box->GetElement()->GetBounds().Top + 16);
  EXPECT_TRUE(Box->IsValueSelected()) << "the click that brings the focus";
  Screen.Click(Label.GetAbsX() + 1, Box->GetElement()->GetBounds().Top + 16);
  EXPECT_FALSE(Box->IsValueSelected());
  EXPECT_EQ(Box->GetCaret(), 0U);
  Screen.Type(u">\r");
  EXPECT_THAT(TakeCommits(), ElementsAre(ItemValue::Text(u">iqn.2004-01.org")));
}

TEST_F(EditBox, ALongTextStaysOnOneLineAndScrollsToTheCaret) {
  const std::u16string Long = u"iqn.2026-03.com.example.storage:target.volume-with-a-long-name";
  Focus(Next);
  Feed(Box, ValueStyle::Text, ItemValue::Text(Long), TEXT_LIMITS{1, 223});
  CElement& Label = *Box->GetLabel().GetElement();
  const int Rest = Label.GetX();
  EXPECT_EQ(Box->GetLabel().GetLayout().Lines.size(), 1U);
  EXPECT_EQ(Box->GetLabel().GetLayout().Lines[0].End, Long.size()) << "cut by the box, not by the label";

  Focus(Box);
  rig::SaveScreenshot("edit_box_scrolled");
  EXPECT_LT(Label.GetX(), Rest);
  const raster::IntRect Inner = Box->GetContentElement()->GetParent()->GetBounds();
  const TEXT_LAYOUT Layout = Box->GetLabel().GetLayout();
  const int CaretX = Label.GetAbsX() + Layout.Lines[0].Left + MeasureTextWidth(Long, Layout.Paint);
  EXPECT_GT(CaretX, Inner.Left);
  EXPECT_LE(CaretX, Inner.Right);

  Screen.Type(u"x");
  Press(SCAN_HOME);
  EXPECT_EQ(Label.GetX(), Rest);
  Focus(Next);
  EXPECT_EQ(Label.GetX(), Rest) << "a box without the focus shows the start";
}

TEST_F(EditBox, TakesNoKeysWhileGrayedOrWithoutRoom) {
  MakeQuick();
  Feed(Box, ValueStyle::Text, ItemValue::Text(u"kept"), TEXT_LIMITS{});
  Screen.Click(Box->GetElement());
  EXPECT_EQ(gApplication.InputMode, HostedInputMode::Text);
  Screen.Type(u"a\b\r");
  EXPECT_EQ(Shown(), u"kept");
  EXPECT_EQ(gApplication.InputMode, HostedInputMode::None) << "Enter ends the input mode all the same";
  FeedNumber(ValueStyle::Unsigned8, 5, {0, 9, 1});
  SetState(Box, WidgetState::Grayed);
  Screen.Type(u"7+\r");
  EXPECT_EQ(Shown(), u"5");
  EXPECT_THAT(TakeCodes(), IsEmpty());
}

TEST_F(EditBox, SurvivesAnOwnerThatDestroysIt) {
  MakeQuick();
  FeedNumber(ValueStyle::Unsigned8, 5, {0, 9, 1});
  Owner = [&](const WIDGET_EVENT&, ItemValue&, CWidget&) { DestroyPage(); };
  Screen.Type(u"++");
  EXPECT_THAT(TakeNumbers(), ElementsAre(6));
}

class MultiLineEditor : public WidgetTest {
 protected:
  void Edit(const CHAR16* Value, UINT16 Room = 200) {
    Feed(Editor, ValueStyle::Text, ItemValue::Text(Value), TEXT_LIMITS{0, Room});
    Focus(Editor);
  }

  CMultiLineEditor* Editor =
      Add<CMultiLineEditor>({{X, 20}, {Y, 20}, {Width, 300}, {Height, 430}, {TextX, 15}, {TextColour, raster::kWhite}});
};

TEST_F(MultiLineEditor, EditsAtTheCaretAndKeepsTheTextOnLeaving) {
  Edit(u"1234\n5678");
  Press(SCAN_RIGHT, 2);
  Press(SCAN_UP);
  Press(SCAN_DOWN, 2);
  Screen.Type(u"\bx\r");
  Press(SCAN_UP, 2);
  Press(SCAN_LEFT);
  Screen.Type(u"\b0");
  rig::SaveScreenshot("multi_line_editor");
  EXPECT_EQ(Editor->GetValue().AsText(), u"1234\n5678");
  UnfocusElement(Editor->GetElement());
  EXPECT_EQ(Editor->GetValue().AsText(), u"01234\n5x\n78");
}

TEST_F(MultiLineEditor, AClickPlacesTheCaret) {
  Edit(u"1234\n5678");
  Screen.Click(36, 76);
  EXPECT_EQ(Editor->GetCaret(), 5u);
  Screen.Click(200, 30);
  EXPECT_EQ(Editor->GetCaret(), 4u);
  Screen.Click(36, 400);
  EXPECT_EQ(Editor->GetCaret(), 9u);
}

TEST_F(MultiLineEditor, StopsAtNineLinesAndAtItsLength) {
  Edit(u"");
  Screen.Type(std::u16string(9, u'\r') + u"a");
  EXPECT_EQ(Editor->GetEditText(), std::u16string(8, u'\n') + u"a");
  EXPECT_EQ(gApplication.LineLimitWarnings, 1);

  for (const UINT16 Room : {0, 2}) {
    Edit(u"", Room);
    Screen.Type(u"abc");
    EXPECT_EQ(Editor->GetEditText().size(), Room);
  }
}

}  // namespace
