/*
 * Checks the drop-down and the list box that it opens, both on a page crowded with other controls.
 * The DropDown fixture stacks fourteen boxes so that an open list covers some of them and has
 * little room near the bottom, and its owner feeds each choice back as a real page would. The
 * ListBox fixture holds a bare list without such an owner. Scrolling is animated, so rows are
 * looked at after Screen.Settle, and gTransitionIdle tells whether a list still holds up page
 * changes.
 */
#include "tests/host/widgets/fixture.h"
#include "toolkit/containers/setting_row_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/widgets/list_box.h"
#include "toolkit/widgets/popup_select.h"
#include "toolkit/widgets/value_format.h"

namespace {

using namespace std::chrono_literals;

// The text of each option ends in its index, so that an expectation can name the row that it
// means.
OPTION_LIST Numbered(int Count) {
  OPTION_LIST List;
  for (int Index = 0; Index < Count; ++Index)
    List.Options.push_back(u"Option " + IntToDecimalText(Index));
  return List;
}

std::vector<size_t> RowsInView(const CListBox& List) {
  std::vector<size_t> Shown;
  for (size_t Index = 0; const CListRow* Row : List.GetRows()) {
    const raster::IntRect Bounds = Row->GetElement()->GetBounds();
    // A row counts only if it lies wholly inside the list; one that is cut off at an edge does
    // not.
    if (Bounds.Intersection(List.GetElement()->GetBounds()) == Bounds)
      Shown.push_back(Index);
    ++Index;
  }
  return Shown;
}

// A page of setting rows, each with a drop-down whose owner accepts every choice.
class DropDown : public WidgetTest {
 protected:
  DropDown() {
    auto* Rows =
        Screen.Add<CVerticalListContainer>(Page->GetContentElement(), {{X, 20}, {Y, 100}, {Width, 600}, {Height, 560}});
    // Taken by reference, so that the new widget is stored in the array. Fourteen rows of 40 fill
    // the container's 560 exactly, from y = 100 to 660.
    for (CPopupSelect*& Box : Boxes) {
      auto* Row = Screen.Add<CSettingRowContainer>(Rows->GetContentElement(), {{Width, 600}, {Height, 40}});
      Box = Add<CPopupSelect>({{Width, 250},
                               {Height, 30},
                               {FontSize, 16},
                               {HMargin, 3},
                               {TextX, 8},
                               {TextColour, raster::kWhite},
                               {FocusedTextColour, raster::kWhite},
                               {DropButtonWidth, 16},
                               {DropButtonHeight, 16},
                               {ImageFileNormal, Swatch(kYellow)},
                               {ListFocusedBackground, kBlue}},
                              Row->GetContentElement());
      Offer(Box, Numbered(12));
    }
    // Without this answer the box would not take over the new value, and later steps would start
    // from the old one.
    Owner = [](const WIDGET_EVENT&, ItemValue& Value, CWidget& Sender) { Sender.SetText(Value); };
    Focus(Top);
  }

  void Offer(CPopupSelect* Box, OPTION_LIST Options, UINT64 Selected = 0) {
    Feed(Box, ValueStyle::OneOf, ItemValue::Number(Selected), std::move(Options));
  }
  CElement* Row(size_t Index) const { return Top->GetList().GetRows()[Index]->GetElement(); }

  CPopupSelect* Boxes[14];
  // Another name for the first box, which stays right although the constructor fills the array
  // later.
  CPopupSelect*& Top = Boxes[0];
};

TEST_F(DropDown, OpensTenRowsOverThePageAndScrollsToTheRest) {
  Screen.Type(u"\r");
  // An open list keeps transitions from running; the flag must be back once the choice is made.
  EXPECT_FALSE(gTransitionIdle);
  EXPECT_THAT(RowsInView(Top->GetList()), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
  EXPECT_EQ(ColourAt(Row(0), 2, 2), kBlue);
  EXPECT_EQ(CountPixels(Top->GetList().GetElement(), kYellow), 0u) << "the boxes below show through";
  rig::SaveScreenshot("drop_down_open");

  // Twenty steps are more than the 12 options allow. The mark stops at the last row and does not
  // wrap, and the view ends at rows 2 to 11.
  Press(SCAN_DOWN, 20);
  Screen.Settle();
  EXPECT_THAT(RowsInView(Top->GetList()), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
  EXPECT_EQ(ColourAt(Row(11), 2, 2), kBlue);
  // What was repainted step by step must equal a repaint of the whole screen.
  EXPECT_TRUE(Screen.MatchesFullRepaint());

  Screen.Type(u"\r");
  EXPECT_THAT(TakeNumbers(), ElementsAre(11));
  EXPECT_EQ(Top->GetLabel().GetText(), u"Option 11");
  EXPECT_TRUE(gTransitionIdle);

  Screen.Type(u"\r");
  EXPECT_EQ(RowsInView(Top->GetList()).back(), 11u) << "it opens on the selected row";
}

// Words of every length, so that some line is full short of a word's end.
TEST_F(DropDown, ALongOptionWrapsAtABlankOrAHyphen) {
  OPTION_LIST Options;
  for (size_t Length = 1; Length <= 6; ++Length) {
    const std::u16string Word(Length, u'o');
    Options.Options.push_back(u"L" + Word + u"ng L" + Word + u"ng L" + Word + u"ng L" + Word + u"ng L" + Word + u"ng");
    Options.Options.push_back(u"A-l" + Word + u"ng-capsule-n" + Word + u"me-with-many-parts.cap");
  }
  Offer(Top, Options);
  Screen.Type(u"\r");
  rig::SaveScreenshot("drop_down_long");
  for (size_t Index = 0; Index < Options.Options.size(); ++Index) {
    const std::u16string& Text = Options.Options[Index];
    const TEXT_LAYOUT Layout = Top->GetList().GetRows()[Index]->GetLabel().GetLayout();
    for (const TEXT_LINE& Line : Layout.Lines) {
      // A line may start at the text's beginning, which counts as following a blank, or right
      // after a blank or a hyphen. Any other character before it means that a word was broken.
      const CHAR16 Before = Line.Start == 0 ? u' ' : Text[Line.Start - 1];
      EXPECT_TRUE(Before == u' ' || Before == u'-') << "a line at " << Line.Start << " of option " << Index;
    }
  }
}

TEST_F(DropDown, OpensUpwardNearTheBottomAndIsNeverCutOff) {
  for (CPopupSelect* Box : Boxes) {
    Focus(Box);
    Screen.Type(u"\r");
    const raster::IntRect List = Box->GetList().GetElement()->GetBounds();
    EXPECT_GE(List.Top, 100);
    EXPECT_LE(List.Bottom, 660);
    // The list opens upward exactly when it would pass the page's end at 660 if placed below the
    // box. The 32 reaches from the top of the box to where such a list would end with no height.
    EXPECT_EQ(List.Bottom <= Box->GetElement()->GetAbsY(), Box->GetElement()->GetAbsY() + 32 + List.Height() > 660);
  }
  rig::SaveScreenshot("drop_down_upward");
  // The loop has left the list of the last box open, so its row can be clicked at once. It opened
  // upward, and the choice must still be the row under the pointer.
  Screen.Click(Boxes[13]->GetList().GetRows()[3]->GetElement());
  EXPECT_THAT(TakeNumbers(), ElementsAre(3));
}

// Names of a hundred characters, ten of which would reach far past the page.
TEST_F(DropDown, LongNamesStayInTheBoxAndTheListFitsItsRoomAndScrolls) {
  OPTION_LIST Options;
  for (int Index = 0; Index < 12; ++Index)
    Options.Options.push_back(IntToDecimalText(Index) +
                              u" Linux wrote this Linux wrote this (ta1-QEMU NVMe Ctrl-0) Linux wrote this Linux wrote "
                              u"this Linux wrote this");
  for (CPopupSelect* Box : {Boxes[0], Boxes[6], Boxes[13]}) {
    SCOPED_TRACE(Box - Top);
    Offer(Box, Options);
    Focus(Box);
    // From the right edge come the button of 16 and three margins of 3, so a name in this box of
    // 250 may reach 225 at most.
    EXPECT_LE(Box->GetLabel().GetElement()->GetBounds().Right, Box->GetElement()->GetBounds().Right - 16 - 3 * 3)
        << "the name ends before the button";
    EXPECT_TRUE(Box->GetLabel().GetText().ends_with(u"...")) << "and says that it is cut";
    Screen.Type(u"\r");
    const raster::IntRect List = Box->GetList().GetElement()->GetBounds();
    EXPECT_GE(List.Top, 100);
    EXPECT_LE(List.Bottom, 660);
    EXPECT_THAT(RowsInView(Box->GetList()), testing::Contains(0));
    if (Box == Boxes[6])
      rig::SaveScreenshot("drop_down_long_names");
    // The wheel moves the mark as well as the view, and twenty notches must stop at the last
    // option.
    Screen.Wheel(-20);
    Screen.Settle();
    EXPECT_THAT(RowsInView(Box->GetList()), testing::Contains(Box->GetList().GetMarkedIndex()));
    EXPECT_EQ(Box->GetList().GetMarkedIndex(), 11u);
    Press(SCAN_ESC);
  }
}

TEST_F(DropDown, ClosesWithoutAChoiceAndLeavesNoTrace) {
  // The pointer is parked in an empty spot, here and after each way, so that no hover colour
  // disturbs the comparison.
  Screen.MoveTo(900, 700);
  const std::vector<UINT32> Closed = rig::DisplayPixels();
  // The last two both click the box: its middle, and its drop button, which lies at the right end
  // and includes x = 235 of 250.
  const std::function<void()> Ways[] = {
      [&] { Press(SCAN_ESC); },
      [&] { Press(SCAN_LEFT); },
      [&] { Screen.Click(900, 700); },
      [&] { Screen.Click(Top->GetElement()); },
      [&] { Screen.Click(Top->GetElement()->GetAbsX() + 235, Top->GetElement()->GetAbsY() + 15); },
  };
  for (const auto& Close : Ways) {
    Screen.Click(Top->GetElement());
    // Moves the mark away from the selected row, so that closing has a change to throw away.
    Press(SCAN_DOWN, 2);
    ASSERT_TRUE(Top->IsOpen());
    Close();
    Screen.MoveTo(900, 700);
    EXPECT_TRUE(rig::DisplayPixels() == Closed) << "way " << &Close - Ways;
    EXPECT_TRUE(gTransitionIdle);
  }
  EXPECT_THAT(TakeCodes(), IsEmpty());
}

// The rows of the top list lie over the boxes below it, which open at a click. The cursor follows the hand throughout.
TEST_F(DropDown, TheClickThatChoosesARowIsTheLastThatTheListTakes) {
  const struct {
    const char* Case;
    // Both times count from the click that chose the row. A press at 400ms with a release at 900ms
    // is therefore held for 500ms.
    rig::Duration Press;
    rig::Duration Release;
    int Drift;  // pixels that the hand moves while the button is down, once the moment has passed
    // Whether the box under the row opens at the second click.
    bool OpensBeneath;
  } Cases[] = {
      {"the second click of a double click", 100ms, 150ms, 0, false},
      {"a press in the moment, held and moved past it", 400ms, 900ms, 5, false},
      {"a click once the moment has passed", 700ms, 750ms, 0, true},
  };
  Screen.Click(Top->GetElement());
  const auto BoxAt = [this](int X, int Y) {
    const auto Found =
        std::ranges::find_if(Boxes, [&](CPopupSelect* Box) { return Box->GetElement()->ContainsPoint(X, Y); });
    return Found == std::end(Boxes) ? nullptr : *Found;
  };
  size_t Index = 1;
  // Looks for the first row after row 0 whose middle lies over another box; a gap between two
  // boxes would not do. The list has to be open for this, so the place is worked out before Escape
  // closes it.
  while (!BoxAt(Row(Index)->GetAbsX() + 100, Row(Index)->GetAbsY() + Row(Index)->GetHeight() / 2))
    ++Index;
  const int X = Row(Index)->GetAbsX() + 100;
  const int Y = Row(Index)->GetAbsY() + Row(Index)->GetHeight() / 2;
  CPopupSelect* const Beneath = BoxAt(X, Y);
  Press(SCAN_ESC);

  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    Screen.Click(Top->GetElement());
    // Raw reports leave the time between the button's changes to the test.
    Screen.Report({.X = X, .Y = Y, .Left = true});
    Screen.Report({.X = X, .Y = Y});
    EXPECT_THAT(TakeNumbers(), ElementsAre(Index));

    Screen.Wait(Case.Press);
    Screen.Report({.X = X + 2, .Y = Y, .Left = true});
    // The press is swallowed but the movement is not.
    EXPECT_EQ(GetScreenController().GetCursorElement()->GetX(), X + 2);
    Screen.Wait(Case.Release - Case.Press);
    // The button went down within the moment, so moving or letting go after it must not turn the
    // press into a new click.
    if (Case.Drift)
      Screen.Report({.X = X + 2 + Case.Drift, .Y = Y, .Left = true});
    Screen.Report({.X = X + 2 + Case.Drift, .Y = Y});
    EXPECT_EQ(Beneath->IsOpen(), Case.OpensBeneath);
    EXPECT_FALSE(Top->IsOpen());
    // Closes the list beneath if this case opened it.
    Press(SCAN_ESC);
  }

  // Keys are not clicks: a list that Enter closed leaves the next click alone.
  Focus(Top);
  Screen.Type(u"\r");
  ASSERT_TRUE(Top->IsOpen());
  Screen.Type(u"\r");
  Screen.Report({.X = X, .Y = Y, .Left = true});
  Screen.Report({.X = X, .Y = Y});
  EXPECT_TRUE(Beneath->IsOpen());
}

TEST_F(DropDown, PlusAndMinusWrapUnlessItIsGrayed) {
  // Minus from option 0 wraps to 11, and the first plus wraps back to 0. Each step starts from the
  // value that the owner fed back.
  Screen.Type(u"-++");
  EXPECT_THAT(TakeNumbers(), ElementsAre(11, 0, 1));
  SetState(Top, WidgetState::Grayed);
  Screen.Type(u"+\r");
  EXPECT_FALSE(Top->IsOpen());
  EXPECT_THAT(TakeCodes(), IsEmpty());
}

TEST_F(DropDown, AColourTagShowsItsColoursOnlyWithItsOption) {
  // The number in the tag limits the text to four characters, so the mark at the end is cut. The
  // two colours are those of the text, green, and of the ground, red.
  Offer(Top, {{u"[:C:04:FF00FF00:FFFF0000]Fast!", u"Slow", u"Off"}});
  EXPECT_EQ(Top->GetLabel().GetText(), u"Fast");
  EXPECT_EQ(Top->GetLabel().GetElement()->GetTextColour(), kGreen);
  EXPECT_EQ(ColourAt(Top->GetElement(), 150, 15), kRed);

  // Plus goes on to "Slow" and Enter opens the list: the box must lose the colours while the row
  // of the tagged option shows them.
  Screen.Type(u"+\r");
  EXPECT_EQ(CountPixels(Top->GetElement(), kRed), 0u);
  EXPECT_EQ(Top->GetLabel().GetElement()->GetTextColour(), raster::kWhite);
  EXPECT_EQ(Top->GetList().GetRows()[0]->GetLabel().GetText(), u"Fast");
  EXPECT_EQ(ColourAt(Row(0), 150, 5), kRed);

  Offer(Top, Numbered(3), 1);
  // The new options have no tag, so no red may be left in the first row.
  EXPECT_EQ(CountPixels(Row(0), kRed), 0u);
}

TEST_F(DropDown, ADisplayTagMakesAReadOut) {
  // The tagged option is shown in place of the selected one, cut to five characters, and the box
  // loses its drop button.
  Offer(Top, {{u"Auto", u"Manual", u"[:D:05:R::::]1.35V and more"}});
  EXPECT_EQ(Top->GetLabel().GetText(), u"1.35V");
  EXPECT_EQ(Top->GetLabel().GetElement()->GetTextColour(), 0xFFFF0037);
  EXPECT_EQ(CountPixels(Top->GetElement(), kYellow), 0u);
  Screen.Type(u"++");
  // Two steps give 1 and then 0 again: the tagged option is not among those that can be chosen.
  EXPECT_THAT(TakeNumbers(), ElementsAre(1, 0));

  Offer(Top, {{u"Auto", u"Manual", u"[:N:05:R::::]1.35V"}});
  EXPECT_EQ(Top->GetLabel().GetText(), u"Auto");
  // With this tag the box stays an ordinary one: it shows the selected option and its button of 16
  // by 16.
  EXPECT_EQ(CountPixels(Top->GetElement(), kYellow), 16u * 16);
}

TEST_F(DropDown, SurvivesAnOwnerThatRebuildsOrDestroysIt) {
  // Cuts the twelve rows down to two while the click on row 8 is still being handled, so the list
  // must not go back to that row.
  Owner = [&](const WIDGET_EVENT&, ItemValue&, CWidget&) { Offer(Top, Numbered(2)); };
  Screen.Type(u"\r");
  Screen.Click(Row(8));
  EXPECT_EQ(Top->GetList().GetRows().size(), 2u);

  // Here the box itself is gone when the owner returns. The flag checked at the end must be
  // restored all the same, or no later transition could run.
  Owner = [&](const WIDGET_EVENT&, ItemValue&, CWidget&) { DestroyPage(); };
  Screen.Type(u"\r");
  Screen.Click(Row(1));
  EXPECT_THAT(TakeNumbers(), ElementsAre(8, 1));
  EXPECT_TRUE(gTransitionIdle);
}

class ListBox : public WidgetTest {
 protected:
  ListBox() {
    Offer(25);
    Focus(List);
  }
  void Offer(int Count) { Feed(List, ValueStyle::OneOf, ItemValue::Number(0), Numbered(Count)); }

  // Initialised before the constructor's body runs, which is why the body can already offer
  // options and set the focus.
  CListBox* List =
      Add<CListBox>({{X, 50}, {Y, 50}, {Width, 300}, {RowFocusedBackground, kBlue}, {CloseOnOutsidePress, true}});
};

TEST_F(ListBox, KeysMoveTheMarkAndKeepItInView) {
  // With 25 rows and ten in view, a page down shows rows 10 to 19 and marks the last of them, and
  // the next stops at 24. A page up from there goes from rows 15 to 24 back to 5 to 14 and marks
  // the first.
  const std::pair<UINT16, size_t> Steps[] = {{SCAN_UP, 0},      {SCAN_PAGE_DOWN, 19}, {SCAN_PAGE_DOWN, 24},
                                             {SCAN_DOWN, 24},   {SCAN_PAGE_UP, 5},    {SCAN_HOME, 0},
                                             {SCAN_PAGE_UP, 0}, {SCAN_END, 24}};
  for (const auto& [Key, Marked] : Steps) {
    Press(Key);
    Screen.Settle();
    EXPECT_EQ(List->GetMarkedIndex(), Marked);
    EXPECT_THAT(RowsInView(*List), testing::AllOf(testing::Contains(Marked), testing::SizeIs(10)));
  }
}

TEST_F(ListBox, EnterChoosesTheHighlightedRowAfterEscapeOrAStep) {
  Screen.Type(u"+");
  Press(SCAN_DOWN, 3);
  // The mark stood at row 4. Escape takes it back to row 1, which plus had chosen, so Enter
  // commits 1 again.
  Press(SCAN_ESC);
  EXPECT_EQ(Reports.back().Code, WidgetEventCode::Cancel);
  EXPECT_EQ(ColourAt(List->GetRows()[1]->GetElement(), 2, 2), kBlue);
  Screen.Type(u"\r");
  EXPECT_THAT(TakeNumbers(), ElementsAre(1, 1));
}

TEST_F(ListBox, OnlyAPressOutsideCancels) {
  Screen.Click(List->GetRows()[2]->GetElement());
  Screen.Click(900, 700);
  // The press on a row is inside the list and chooses without cancelling.
  EXPECT_THAT(TakeCodes(), ElementsAre(WidgetEventCode::Commit, WidgetEventCode::Cancel));
}

TEST_F(ListBox, ARebuildMatchesTheRowsToTheOptions) {
  for (const size_t Count : {4, 300, 0, 2}) {
    // Puts the mark and the view at the old list's end, where a shorter list leaves them without a
    // row. This also runs on the empty list, before the last rebuild.
    Press(SCAN_END);
    Offer(static_cast<int>(Count));
    Screen.Settle();
    EXPECT_EQ(List->GetRows().size(), Count);
    EXPECT_EQ(RowsInView(*List).size(), std::min<size_t>(Count, 10));
  }
  // The height follows the two rows, plus 8 that do not depend on their number.
  EXPECT_EQ(List->GetElement()->GetHeight(), 2 * List->GetRows()[0]->GetElement()->GetHeight() + 8);
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

TEST_F(ListBox, ItsBorderShowsTheFocusOnlyWhileItHasNoRows) {
  constexpr raster::Argb kFocusBorder = 0xFFFF8000;
  List->ApplyProperties(std::vector<PROPERTY_ITEM>{{BorderFocused, kFocusBorder}});
  const auto ShowsTheBorder = [&] {
    Screen.Update();
    return CountPixels(List->GetElement(), kFocusBorder) > 0;
  };
  Offer(0);
  EXPECT_TRUE(ShowsTheBorder());
  // With rows, the highlighted row shows the focus, and the border would say it twice.
  Offer(3);
  EXPECT_FALSE(ShowsTheBorder());
  Offer(0);
  UnfocusElement(List->GetElement());
  EXPECT_FALSE(ShowsTheBorder());
}

// Runs of blanks set a file's date, size and name apart, and its long name wraps within the last column. A run far
// into a row, such as a drive's padded serial number, starts no column.
TEST_F(ListBox, OnlyAColumnThatLeavesRoomMakesTheRowWrapWithinIt) {
  const std::u16string Blanks(3, u' ');
  OPTION_LIST Options;
  Options.Options = {u"Name", u"2026-12-30" + Blanks + u"CAPSULE-WITH-A-LONG-NAME-IN-PARTS.CAP",
                     u"A longer name (ta1" + std::u16string(20, u' ') + u"-QEMU NVMe Ctrl" + Blanks + u"-0)"};
  Feed(List, ValueStyle::OneOf, ItemValue::Number(0), Options);
  Screen.Settle();
  rig::SaveScreenshot("list_box_columns");
  const auto Rows = List->GetRows();
  const int Line = Rows[0]->GetElement()->GetHeight();
  // at() throws if the name did not wrap, so the test fails instead of reading past the lines.
  EXPECT_GT(Rows[1]->GetLabel().GetLayout().Lines.at(1).Left, 50) << "the name wraps within its column";
  // If the run of 20 blanks started a column, the rest would be squeezed into a narrow strip and
  // need more lines.
  EXPECT_LE(Rows[2]->GetElement()->GetHeight(), 2 * Line);
}

TEST_F(ListBox, WithAHeightOfItsOwnItKeepsItAndStillScrolls) {
  List->ApplyProperties({{{Height, 120}, {FitToRows, false}}});
  Offer(60);
  // The second offer rebuilds a list that already has more rows than fit.
  Offer(60);
  Press(SCAN_END);
  Screen.Settle();
  EXPECT_EQ(List->GetElement()->GetHeight(), 120);
  // The last row can only show its colour if the list scrolled far enough within its fixed height.
  EXPECT_EQ(ColourAt(List->GetRows()[59]->GetElement(), 2, 2), kBlue);
}

}  // namespace
