/*
 * Checks, on time points computed from one start and so without sleeping, how a write's length
 * decides when the next is due.
 */
#include "files/WriteSpacing.h"

#include <gtest/gtest.h>

namespace {

using Clock = WriteSpacing::Clock;
using std::chrono::milliseconds;

// After a write that took `took`, whether the next is due `after` its end.
TEST(WriteSpacingTest, AfterALongWriteTheNextWaitsNineTimesAsLong) {
  struct Case {
    int took, after;
    bool due;
  };
  // A 700 ms write holds the next back 9 * 700 = 6300 ms, bound included; up to 100 ms nothing
  // waits.
  const Case cases[] = {
      {0, 0, true},        {5, 0, true},         {100, 0, true},      {101, 0, false},
      {700, 6299, false},  {700, 6300, true},    {2000, 1000, false}, {2000, 18000, true},
  };
  const Clock::time_point start = Clock::now();
  for (const Case& c : cases) {
    WriteSpacing spacing;
    spacing.Wrote(start, start + milliseconds(c.took));
    EXPECT_EQ(spacing.Due(start + milliseconds(c.took + c.after)), c.due)
        << c.took << " ms, then " << c.after << " ms";
  }
  EXPECT_TRUE(WriteSpacing().Due(start)) << "before any write";
}

}  // namespace
