/*
 * Stores a calendar day in the EEPROM's three date fields, going through them in table order and
 * stopping at the first that does not read back as written.
 */
#include "common/eeprom/date_stamp.h"

#include <ctime>
#include <string>

#include "common/eeprom/eeprom_access.h"

namespace virdal {

namespace {

struct DateField {
  int address;
  int width;
  int CalendarDate::*part;
};

constexpr DateField kDateFields[] = {
    {74, 2, &CalendarDate::year},
    {73, 1, &CalendarDate::month},
    {72, 1, &CalendarDate::day},
};

}  // namespace

CalendarDate TodayFromSystemClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0: 113 and 0 become 2013 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool WriteDateStamp(EepromAccess& eeprom, const CalendarDate& date) {
  for (const DateField& field : kDateFields) {
    const std::string value = std::to_string(date.*field.part);
    if (eeprom.WriteEepromNumberVerified(field.address, field.width, value) != value) return false;
  }
  return true;
}

}  // namespace virdal
