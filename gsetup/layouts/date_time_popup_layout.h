// The popup that sets the real-time clock: three fields for the date and three for the time.
#pragma once

#include "gsetup/bridge/view.h"
#include "gsetup/layouts/theme.h"

ITEM_CONTENT FillDateTimeField(const ITEM_NODE& Field);
void OnDateTimeField(ITEM_NODE& Field, const ItemValue& Value);
void OnDateTimeEditStarted();
void OnDateTimeTick();
void OnDateTimeSave();

constexpr LAYOUT_RECORD DateTimeField(NodeId Id, NodeId Parent) {
  return {.Id = Id,
          .Parent = Parent,
          .Kind = ITEM_WIDGET_KIND::EditBox,
          .Source = FillDateTimeField,
          .Handler = OnDateTimeField,
          .On = {.EditStarted = OnDateTimeEditStarted}};
}

struct DateTimePopupLayout : ScreenLayout {
  enum : NodeId {
    Root = 1,
    Backdrop,
    Band,
    Title,
    Hint,
    MonthLabel,
    Month,
    MonthSlash,
    DayLabel,
    Day,
    DaySlash,
    YearLabel,
    Year,
    HourLabel,
    Hour,
    HourColon,
    MinuteLabel,
    Minute,
    MinuteColon,
    SecondLabel,
    Second,
    Save,
    Cancel,
  };

  static constexpr LAYOUT_RECORD kRows[] = {
      {.Id = Root, .Kind = AnimatedPage, .Subtype = PopupRoot, .On = {.Tick = OnDateTimeTick}},
      {.Id = Backdrop, .Parent = Root, .Kind = Picture},
      {.Id = Band, .Parent = Root, .Kind = Picture},
      {.Id = Title, .Parent = Root, .Kind = StaticText, .Text = STR_DATE_TIME_TITLE},
      {.Id = Hint, .Parent = Root, .Kind = StaticText, .Text = STR_DATE_TIME_HINT},
      {.Id = MonthLabel, .Parent = Root, .Kind = StaticText, .Text = STR_MONTH_LABEL},
      DateTimeField(Month, Root),
      {.Id = MonthSlash, .Parent = Root, .Kind = StaticText, .Text = STR_DATE_SEPARATOR},
      {.Id = DayLabel, .Parent = Root, .Kind = StaticText, .Text = STR_DAY_LABEL},
      DateTimeField(Day, Root),
      {.Id = DaySlash, .Parent = Root, .Kind = StaticText, .Text = STR_DATE_SEPARATOR},
      {.Id = YearLabel, .Parent = Root, .Kind = StaticText, .Text = STR_YEAR_LABEL},
      DateTimeField(Year, Root),
      {.Id = HourLabel, .Parent = Root, .Kind = StaticText, .Text = STR_HOUR_LABEL},
      DateTimeField(Hour, Root),
      {.Id = HourColon, .Parent = Root, .Kind = StaticText, .Text = STR_TIME_SEPARATOR},
      {.Id = MinuteLabel, .Parent = Root, .Kind = StaticText, .Text = STR_MINUTE_LABEL},
      DateTimeField(Minute, Root),
      {.Id = MinuteColon, .Parent = Root, .Kind = StaticText, .Text = STR_TIME_SEPARATOR},
      {.Id = SecondLabel, .Parent = Root, .Kind = StaticText, .Text = STR_SECOND_LABEL},
      DateTimeField(Second, Root),
      {.Id = Save, .Parent = Root, .Kind = Button, .Text = STR_DATE_TIME_SAVE, .Handler = OnDateTimeSave},
      {.Id = Cancel, .Parent = Root, .Kind = Button, .Text = STR_DATE_TIME_CANCEL, .Handler = ShowMainTree},
  };

  static constexpr PROPERTY_ITEM kNumberParts[] = {{Height, 40}, {FontSize, 20}, {QuickCommit, true}};
  static constexpr auto kNumber = JoinLooks(kEditBox, kNumberParts);
  static constexpr PROPERTY_ITEM kMark[] = {
      {Width, 20}, {FontSize, 20}, {TextColour, kLabelInk}, {TextAlign, TextAlignment::Centre}, {AutoSizeHeight, true}};

  static constexpr STYLE_TEMPLATE_ENTRY kStyle[] = {
      {Root, kFullScreen},
      {Backdrop, kFullScreen, kBackdrop},
      {Band, {0, 229, 1024, 350}, kDialogBand},
      {Title, {225, 244, 565}, kTitle},
      {Hint, {225, 276, 565}, kSoftBody},
      {MonthLabel, {225, 366, 84}, kLabel},
      {Month, {225, 388, 68}, kNumber},
      {MonthSlash, {293, 395}, kMark},
      {DayLabel, {313, 366, 84}, kLabel},
      {Day, {313, 388, 68}, kNumber},
      {DaySlash, {381, 395}, kMark},
      {YearLabel, {401, 366, 84}, kLabel},
      {Year, {401, 388, 88}, kNumber},
      {HourLabel, {546, 366, 84}, kLabel},
      {Hour, {546, 388, 68}, kNumber},
      {HourColon, {614, 395}, kMark},
      {MinuteLabel, {634, 366, 84}, kLabel},
      {Minute, {634, 388, 68}, kNumber},
      {MinuteColon, {702, 395}, kMark},
      {SecondLabel, {722, 366, 84}, kLabel},
      {Second, {722, 388, 68}, kNumber},
      {Save, {520, 526}, kButton},
      {Cancel, {660, 526}, kButton},
  };
};
