#include "lib/FontsLib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(FontsLib, AscentNeedsTheLibraryOpen) {
  EXPECT_EQ(FontsLib::GetAscent("IPAGothic", 24), 0) << "before InitFontsLib";
  ASSERT_EQ(FontsLib::InitFontsLib(), "");
  const int small = FontsLib::GetAscent("IPAGothic", 24);
  const int large = FontsLib::GetAscent("IPAGothic", 48);
  EXPECT_GE(small, 12);
  EXPECT_LE(small, 30);
  EXPECT_LE(std::abs(large - 2 * small), 2) << small << " then " << large;
  EXPECT_EQ(FontsLib::GetAscent("IPAGothic", 0), 0);
  FontsLib::CloseFontsLib();
  EXPECT_EQ(FontsLib::GetAscent("IPAGothic", 24), 0) << "after CloseFontsLib";
}

TEST(FontsLib, NamesTheInstalledFonts) {
  ASSERT_GT(FontsLib::FontCount(), 0);
  bool ipaGothic = false;
  for (int i = 0; i < FontsLib::FontCount(); ++i) {
    const std::string name = FontsLib::FontCnvUTF8(i);
    EXPECT_FALSE(name.empty()) << i;
    ipaGothic = ipaGothic || name == "IPAGothic";
  }
  EXPECT_TRUE(ipaGothic);
  EXPECT_EQ(FontsLib::FontCnvUTF8(-1), "");
  EXPECT_EQ(FontsLib::FontCnvUTF8(FontsLib::FontCount()), "");
}

}  // namespace
