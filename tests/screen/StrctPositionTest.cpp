/*
 * Checks a record that holds a left and a top edge, each with an alignment code. Setting an edge
 * directly clears that axis's code, while resolving computes the edge from a non-zero known code
 * and keeps the code. Both axes follow the same arithmetic, so each case table runs once across
 * and once down.
 */
#include "screen/StrctPosition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {
// Its own names, apart from the other files of a unity build.
namespace strctpositiontest {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(StrctPosition, NewAndResetRecordsAreZero) {
  const StrctPosition fresh;
  EXPECT_EQ(fresh.Left, 0);
  EXPECT_EQ(fresh.Top, 0);
  EXPECT_EQ(fresh.Align, 0);
  EXPECT_EQ(fresh.vAlign, 0);
  EXPECT_EQ(fresh.Profile(), "Left = 0 (Align = --)\nTop = 0 (Align = --)\n");
  StrctPosition p{-3, 4, 32, 48};
  p.Reset();
  EXPECT_EQ(p.Profile(), fresh.Profile());
  // Profile prints "--" for unknown codes as well as for 0, so the text alone would not prove the
  // codes were cleared.
  EXPECT_EQ(p.Align, 0);
  EXPECT_EQ(p.vAlign, 0);
}

TEST(StrctPosition, SetLeftAndSetTopByMode) {
  struct Case {
    int32_t start, mode, v, edge;
  };
  // Mode 1 adds v to the edge, mode 2 subtracts it (100 - -5 = 105), and the other modes tried
  // here replace the edge with v.
  const Case cases[] = {
      {100, 0, 20, 20},  {100, 1, -5, 95},   {100, 2, -5, 105}, {100, 2, 30, 70},
      {100, 7, 20, 20},  {100, -1, 20, 20},  {100, 3, -8, -8},
      {kMax, 1, 1, kMin}, {kMin, 2, 1, kMax},  // 32-bit wrap-around
  };
  for (const Case& c : cases) {
    StrctPosition h{c.start, 11, 32, 48};
    h.SetLeft(c.mode, c.v);
    EXPECT_EQ(h.Left, c.edge) << c.start << " mode " << c.mode << " " << c.v;
    // With code 0 a later ResolveAlign leaves the edge just set where it is.
    EXPECT_EQ(h.Align, 0);
    EXPECT_EQ(h.Top, 11);
    EXPECT_EQ(h.vAlign, 48);

    StrctPosition v{11, c.start, 32, 48};
    v.SetTop(c.mode, c.v);
    EXPECT_EQ(v.Top, c.edge) << c.start << " mode " << c.mode << " " << c.v;
    EXPECT_EQ(v.vAlign, 0);
    EXPECT_EQ(v.Left, 11);
    EXPECT_EQ(v.Align, 32);
  }
}

TEST(StrctPosition, ResolveAlignByCode) {
  struct Case {
    int32_t code, area, object, edge;
  };
  // Codes 18 and 50 centre the object on one and three quarters of the area, each division
  // truncated first: 10 / 4 = 2, times 3 is 6, less 31 / 2 = 15 gives -9.
  const Case cases[] = {
      {16, 640, 101, 0},    {32, 640, 101, 269},  {48, 480, 51, 429},
      {50, 640, 101, 430},  {18, 640, 101, 110},   {32, 100, 131, -15},  // (100 - 131) / 2
      {18, 10, 31, -13},    {50, 10, 31, -9},     // 2 - 15 and 6 - 15
      {0, 640, 101, 77},    {17, 640, 101, 77},   {-32, 640, 101, 77},  // the edge stays
  };
  for (const Case& c : cases) {
    StrctPosition h{77, 5, c.code, 0};
    // 999 and 1 belong to the other axis, whose code 0 must keep Top at 5.
    h.ResolveAlign(c.area, 999, c.object, 1);
    EXPECT_EQ(h.Left, c.edge) << "Align " << c.code << " " << c.area << " " << c.object;
    EXPECT_EQ(h.Top, 5);
    EXPECT_EQ(h.Align, c.code);

    StrctPosition v{5, 77, 0, c.code};
    v.ResolveAlign(999, c.area, 1, c.object);
    EXPECT_EQ(v.Top, c.edge) << "vAlign " << c.code << " " << c.area << " " << c.object;
    EXPECT_EQ(v.Left, 5);
    EXPECT_EQ(v.vAlign, c.code);
  }
  StrctPosition both{0, 0, 32, 48};
  both.ResolveAlign(640, 480, 101, 51);
  EXPECT_EQ(both.Left, 269);
  EXPECT_EQ(both.Top, 429);
  StrctPosition huge{0, 0, 48, 32};
  // Left is kMin - kMax = -4294967295, which wraps to 1. Top is (kMax - kMin) / 2 = 4294967295 / 2
  // = kMax; a 32-bit difference would already have wrapped to -1.
  huge.ResolveAlign(kMin, kMax, kMax, kMin);  // computed wide, wrapped to 32 bits
  EXPECT_EQ(huge.Left, 1);
  EXPECT_EQ(huge.Top, kMax);
}

TEST(StrctPosition, ProfileShowsEdgesAndMarks) {
  struct Case {
    int32_t code;
    std::string across, down;
  };
  const Case cases[] = {{0, "--", "--"}, {16, "L", "T"},   {32, "C", "C"},  {48, "R", "B"},
                        {18, "LC", "TC"}, {50, "RC", "BC"}, {33, "--", "--"}};
  for (const Case& c : cases) {
    const StrctPosition p{-15, 429, c.code, c.code};
    EXPECT_EQ(p.Profile(), "Left = -15 (Align = " + c.across + ")\nTop = 429 (Align = " +
                               c.down + ")\n");
  }
}

}  // namespace strctpositiontest
}  // namespace
