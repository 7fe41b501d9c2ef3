#pragma once

#include <functional>

namespace virdal {

class EepromAccess;

// A day of the calendar as the device stores it.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Where today's date comes from; tests hand in a fixed day.
using DateSource = std::function<CalendarDate()>;

// Today by the computer's clock, in its local time zone.
CalendarDate TodayFromSystemClock();

// The date of the last download: the year into 74 (2 bytes), the month into 73 and the day into 72
// (1 byte each), in that order, each read back. False at the first read-back that differs; the
// later fields are then not written.
bool WriteDateStamp(EepromAccess& eeprom, const CalendarDate& date);

}  // namespace virdal
