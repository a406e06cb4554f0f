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

// A font that is not installed, the games' default among them, is measured as the one face
// that draws it, whatever the platform would put in its place, so that the lines of a page
// stand on the same baselines whichever missing name the page was laid out with.
TEST(FontsLib, AMissingFontIsMeasuredAndDrawnAsTheFallbackFace) {
  ASSERT_EQ(FontsLib::InitFontsLib(), "");
  EXPECT_EQ(FontsLib::DrawnFont("IPAMincho"), "IPAMincho");
  for (const std::string missing : {"Osaka−等幅", "No Such Font Velkor", ""}) {
    EXPECT_EQ(FontsLib::DrawnFont(missing), "IPAGothic") << missing;
    for (int size : {12, 16, 24, 37}) {
      EXPECT_EQ(FontsLib::GetAscent(missing, size), FontsLib::GetAscent("IPAGothic", size))
          << missing << " at " << size;
    }
  }
  FontsLib::CloseFontsLib();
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
