/*
 * Checks the date and time editors, which open a panel of fields over themselves while a value is
 * being changed. Open leaves the panel showing with the first field chosen. From there the tests
 * step the fields by key or by pointer and end with Enter, "Set", "Cancel", Escape or a click
 * outside. What the owner hears and what the editor holds afterwards are the results.
 */
#include "toolkit/widgets/date_time_editor.h"

#include "tests/host/widgets/fixture.h"

namespace {

using enum WidgetEventCode;
using Fields = CDateTimeEditor::FieldValues;

class DateTimeEditor : public WidgetTest {
 protected:
  template <typename Editor>
  Editor* Open(ValueStyle Style, const EFI_TIME& Time) {
    auto* Made = Add<Editor>({{X, 20},
                              {Y, 20},
                              {Width, 192},
                              {FontSize, 16},
                              {FieldWidth, 60},
                              {FieldHeight, 30},
                              {SpacingX, 6},
                              {TextColour, raster::kWhite},
                              {FocusedTextColour, 0xFF1CECFE},
                              {UpFile, Swatch(0xFF305030)},
                              {DownFile, Swatch(0xFF503030)},
                              {SetFile, Swatch(0xFF3C4146)},
                              {CancelFile, Swatch(0xFF3C4146)}});
    Feed(Made, Style, ItemValue::Time(Time));
    Focus(Made);
    Screen.Type(u"\r");
    return Made;
  }

  // The panel's rows are the up buttons, 14 high, the fields, the down buttons, and "Set" beside "Cancel".
  void ClickPanel(int Column, int Row) {
    constexpr int kRowMiddles[] = {27, 49, 71, 93};
    // The first field is 60 wide from x = 20, so its middle is at 50. Each further column adds 60
    // and the spacing of 6, which puts column 2 at 182.
    Screen.Click(50 + 66 * Column, kRowMiddles[Row]);
  }
};

TEST_F(DateTimeEditor, StepsWrapAndKeepTheDayPossible) {
  // Fields are day, month and year. 2000 is a leap year and 2100 is not, so the day wraps after 29
  // and after 28. Months wrap without touching the year, years run from 1990 to 2100 and wrap, and
  // a day that the new month lacks becomes its last.
  const struct {
    Fields From;
    int Field;
    UINT16 Key;
    Fields To;
  } Cases[] = {
      {{29, 2, 2000}, 0, SCAN_UP, {1, 2, 2000}},   {{28, 2, 2100}, 0, SCAN_UP, {1, 2, 2100}},
      {{1, 2, 2024}, 0, SCAN_DOWN, {29, 2, 2024}}, {{31, 3, 2023}, 1, SCAN_DOWN, {28, 2, 2023}},
      {{31, 12, 2023}, 1, SCAN_UP, {31, 1, 2023}}, {{29, 2, 2024}, 2, SCAN_UP, {28, 2, 2025}},
      {{1, 1, 1990}, 2, SCAN_DOWN, {1, 1, 2100}},
  };
  auto* Editor = Open<CDateEditor>(ValueStyle::Date, {});
  for (const auto& [From, Field, Key, To] : Cases) {
    // The panel is open from Open or from the case before, and must be closed for the new value to
    // be taken up at the next Enter.
    Press(SCAN_ESC);
    Editor->SetText(ItemValue::Time({.Year = UINT16(From[2]), .Month = UINT8(From[1]), .Day = UINT8(From[0])}));
    Screen.Type(u"\r");
    // The field's index doubles as the number of steps to the right.
    Press(SCAN_RIGHT, Field);
    Press(Key);
    EXPECT_EQ(Editor->GetFieldValues(), To);
  }
  rig::SaveScreenshot("date_editor");
}

TEST_F(DateTimeEditor, EnterCommitsOnceBetweenPauseAndResume) {
  auto* Editor = Open<CTimeEditor>(ValueStyle::Time, {.Year = 2024, .Hour = 23, .Minute = 0, .Second = 7});
  Press(SCAN_UP);
  // Left from the hour wraps to the second, and once more reaches the minute. Stepping that from 0
  // to 59 must not lower the hour.
  Press(SCAN_LEFT, 2);
  Press(SCAN_DOWN);
  Screen.Type(u"\r");
  // Asserted, because the lines below index the reports.
  ASSERT_EQ(Reports.size(), 3u);
  EXPECT_EQ(Reports[0].Value.AsNumber(), kPauseRefresh);
  EXPECT_EQ(Reports[1].Value, ItemValue::Time({.Year = 2024, .Hour = 0, .Minute = 59, .Second = 7}));
  EXPECT_EQ(Reports[2].Value.AsNumber(), kResumeRefresh);
  EXPECT_EQ(FindFocusElement(FocusQuery::Current), Editor->GetElement());
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

TEST_F(DateTimeEditor, WorksWithThePointer) {
  auto* Editor = Open<CTimeEditor>(ValueStyle::Time, {.Hour = 1, .Minute = 2, .Second = 3});
  ClickPanel(0, 0);
  ClickPanel(2, 2);
  // "Set" lies under column 0 and "Cancel" under column 2. The hour went from 1 to 2 and the
  // second from 3 to 2.
  ClickPanel(0, 3);
  const ItemValue Set = ItemValue::Time({.Hour = 2, .Minute = 2, .Second = 2});
  EXPECT_THAT(TakeCommits(), ElementsAre(Set));

  Screen.Type(u"\r");
  ClickPanel(1, 0);
  ClickPanel(2, 3);
  // Cancelling is reported too, as a commit with an empty value.
  EXPECT_THAT(TakeCommits(), ElementsAre(ItemValue()));

  Screen.Type(u"\r");
  ClickPanel(1, 0);
  Screen.Click(900, 700);
  // A click outside drops the change to the minute and commits nothing.
  EXPECT_THAT(TakeCodes(), ElementsAre(Tick, Tick));
  EXPECT_EQ(Editor->GetValue(), Set);

  SetState(Editor, WidgetState::Grayed);
  Screen.Type(u"\r");
  EXPECT_FALSE(Editor->IsEditing());
}

}  // namespace
