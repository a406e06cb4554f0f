#include "platform/Date.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Date, AtDerivesDayOfWeekAndDayOfYear) {
  struct Case {
    int year, month, day;
    int dayOfWeek;  // 1 Sunday to 7 Saturday
    int dayOfYear;
  };
  const std::vector<Case> cases = {
      {2007, 3, 5, 2, 64},     // a Monday
      {2008, 12, 31, 4, 366},  // the last day of a leap year
      {2007, 12, 31, 2, 365},
      {2000, 1, 1, 7, 1},      // a Saturday
      {2000, 3, 1, 4, 61},     // 2000 is a leap year although divisible by 100
      {1900, 3, 1, 5, 60},     // 1900 is not
      {2024, 6, 9, 1, 161},    // a Sunday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const platform::Date d = platform::Date::At(c.year, c.month, c.day, 13, 45, 59);
    EXPECT_EQ(d.DayOfWeek, c.dayOfWeek);
    EXPECT_EQ(d.DayOfYear, c.dayOfYear);
    EXPECT_EQ(d.Year, c.year);
    EXPECT_EQ(d.Month, c.month);
    EXPECT_EQ(d.Day, c.day);
    EXPECT_EQ(d.Hour, 13);
    EXPECT_EQ(d.Minute, 45);
    EXPECT_EQ(d.Second, 59);
  }
}

TEST(Date, NowGivesFieldsInRange) {
  const platform::Date now = platform::Date::Now();
  EXPECT_GE(now.Year, 2000);
  EXPECT_GE(now.Month, 1);
  EXPECT_LE(now.Month, 12);
  EXPECT_GE(now.Day, 1);
  EXPECT_LE(now.Day, 31);
  EXPECT_GE(now.Hour, 0);
  EXPECT_LE(now.Hour, 23);
  EXPECT_GE(now.Minute, 0);
  EXPECT_LE(now.Minute, 59);
  EXPECT_GE(now.Second, 0);
  EXPECT_LE(now.Second, 60);  // a leap second
  EXPECT_GE(now.DayOfWeek, 1);
  EXPECT_LE(now.DayOfWeek, 7);
  EXPECT_GE(now.DayOfYear, 1);
  EXPECT_LE(now.DayOfYear, 366);
}

}  // namespace
