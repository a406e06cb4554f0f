#pragma once

namespace platform {

// A moment in local time, broken into the fields that date formatting needs.
struct Date {
  int Year = 1970;
  int Month = 1;      // 1-12
  int Day = 1;        // 1-31
  int Hour = 0;       // 0-23
  int Minute = 0;
  int Second = 0;
  int DayOfWeek = 5;  // 1 Sunday to 7 Saturday
  int DayOfYear = 1;  // 1 on 1 January

  // The current local time.
  static Date Now();
  // A calendar date and time; the day of week and day of year are derived from it.
  static Date At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

}  // namespace platform
