/*
 * Splits local time into calendar fields and derives weekday and day of year by counting days, a
 * step that needs no time zone.
 */
#include "platform/Date.h"

#include <chrono>
#include <ctime>

namespace platform {

Date Date::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec);
}

Date Date::At(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const year_month_day ymd{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                           std::chrono::day{unsigned(day)}};
  const sys_days days{ymd};
  const sys_days newYear{std::chrono::year{year} / January / 1};
  Date d;
  d.Year = year;
  d.Month = month;
  d.Day = day;
  d.Hour = hour;
  d.Minute = minute;
  d.Second = second;
  // c_encoding gives 0 for Sunday, so Saturday's 6 becomes 7.
  d.DayOfWeek = int(weekday{days}.c_encoding()) + 1;
  d.DayOfYear = int((days - newYear).count()) + 1;
  return d;
}

}  // namespace platform
