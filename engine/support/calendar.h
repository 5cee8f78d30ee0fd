// Arithmetic of the Gregorian calendar.
#pragma once

#include "platform/uefi/types.h"

// 0 is Sunday and 6 Saturday. The result is in that range even for a date that does not exist.
constexpr UINT8 GetDayOfWeek(const EFI_TIME& Date) {
  // Years are counted from March, so that a leap day is their last; 400 more of them change no weekday.
  const UINT32 Month = (Date.Month + 9u) % 12;
  const UINT32 Year = Date.Year + 400u - Month / 10;
  const UINT32 Days = 365 * Year + Year / 4 - Year / 100 + Year / 400 + (153 * Month + 2) / 5 + Date.Day;
  return static_cast<UINT8>((Days + 2) % 7);
}

constexpr bool IsLeapYear(int Year) {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

// Months count from 1.
constexpr int DaysInMonth(int Year, int Month) {
  switch (Month) {
    case 2: return IsLeapYear(Year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
  }
}
