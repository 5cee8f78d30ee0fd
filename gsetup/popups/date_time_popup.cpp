#include "gsetup/popups/date_time_popup.h"

#include "engine/support/calendar.h"
#include "gsetup/dialogs/post_dialogs.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/date_time_popup_layout.h"
#include "platform/uefi/services.h"

namespace {

using Layout = DateTimePopupLayout;

constexpr INT16 kFirstYear = 1998;
constexpr INT16 kLastYear = 2097;

ItemScreen gDateTimePopup;
EFI_TIME gDateTimeValue;
bool gDateTimeTicking;  // the fields follow the clock until the user edits one

UINT8 LastDayOfMonth() {
  return static_cast<UINT8>(DaysInMonth(gDateTimeValue.Year, gDateTimeValue.Month));
}

}  // namespace

void OpenDateTimePopup() {
  gDateTimeTicking = true;
  gRT->GetTime(&gDateTimeValue, nullptr);
  gDateTimePopup.Build<Layout>();
  gDateTimePopup.Show();
}

ITEM_CONTENT FillDateTimeField(const ITEM_NODE& Field) {
  switch (Field.Id) {
    case Layout::Year: return NumberFieldContent(static_cast<INT16>(gDateTimeValue.Year), kFirstYear, kLastYear);
    case Layout::Month: return NumberFieldContent(gDateTimeValue.Month, 1, 12);
    case Layout::Day: return NumberFieldContent(gDateTimeValue.Day, 1, LastDayOfMonth());
    case Layout::Hour: return NumberFieldContent(gDateTimeValue.Hour, 0, 23);
    case Layout::Minute: return NumberFieldContent(gDateTimeValue.Minute, 0, 59);
    default: return NumberFieldContent(gDateTimeValue.Second, 0, 59);
  }
}

// The edit box has checked the value against the field's range.
void OnDateTimeField(ITEM_NODE& Field, const ItemValue& Value) {
  const auto Number = static_cast<UINT8>(Value.AsNumber());
  switch (Field.Id) {
    case Layout::Year: gDateTimeValue.Year = static_cast<UINT16>(Value.AsNumber()); break;
    case Layout::Month: gDateTimeValue.Month = Number; break;
    case Layout::Day: gDateTimeValue.Day = Number; break;
    case Layout::Hour: gDateTimeValue.Hour = Number; break;
    case Layout::Minute: gDateTimeValue.Minute = Number; break;
    default: gDateTimeValue.Second = Number; break;
  }
  if (gDateTimeValue.Day > LastDayOfMonth())
    gDateTimeValue.Day = LastDayOfMonth();
  gDateTimePopup.Refresh();
}

void OnDateTimeEditStarted() {
  gDateTimeTicking = false;
}

void OnDateTimeTick() {
  if (gDateTimeTicking && !EFI_ERROR(gRT->GetTime(&gDateTimeValue, nullptr)))
    gDateTimePopup.Refresh();
}

void OnDateTimeSave() {
  if (EFI_ERROR(gRT->SetTime(&gDateTimeValue))) {
    MessageBoxIds(STR_ERROR, STR_CLOCK_NOT_SET);
    return;
  }
  RefreshMainPanes();
  ShowMainTree();
}
