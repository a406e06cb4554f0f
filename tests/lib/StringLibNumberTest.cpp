/*
 * Checks that StrGrouped rounds before it places the commas, so 999.5 becomes 1,000 and gains a
 * group.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lib/StringLib.h"

namespace {

// A value that rounds to zero loses its minus sign, and 1e30 is held at 9.2e18, within int64_t
// range.
TEST(StringLibNumber, GroupsTheNearestWholeNumberByThree) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0"},           {0.49, "0"},          {0.5, "1"},
      {999.4, "999"},     {999.5, "1,000"},     {1200, "1,200"},
      {1228800 / 1024.0, "1,200"},              {7812.5, "7,813"},
      {123456789, "123,456,789"},               {-1234567, "-1,234,567"},
      {-0.4, "0"},        {1e30, "9,200,000,000,000,000,000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(StringLib::StrGrouped(value), text) << value;
}

}  // namespace
