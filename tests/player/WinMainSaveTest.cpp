// The main window's section of a save: title, click-jump switch and target, and the last
// panorama movie's pan and tilt.
#include <gtest/gtest.h>

#include <string>

#include "files/RecordBlock.h"
#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"
#include "player/WinMain.h"
#include "support/GameFixture.h"

namespace {
namespace winmainsavetest {

using namespace testsupport;

class WinMainSaveTest : public GameFixture {};

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += char(uint8_t(v));
  return out;
}

// The leading 0x14 counts the whole section, its own two bytes included: 2 + 18 = 20. The
// container's 18 also counts its 8-byte header, which leaves 10 bytes of payload, ending in the
// title and its 0x03 separator.
TEST_F(WinMainSaveTest, TitleTWithoutJumpOrMovieIsTwentyBytes) {
  window.Title = "T";
  std::string section;
  ASSERT_EQ(window.SaveEncode(section), "");
  ASSERT_EQ(section.size(), 20u);
  EXPECT_EQ(section.substr(0, 2), Bytes({0x14, 0x00}));
  const MemoryBlock container = MemoryBlock::FromBytes(section.substr(2));
  EXPECT_EQ(container.UInt32Value(0), 18u);
  EXPECT_EQ(std::string(EncodingLib::EnLoad(section.substr(2)).Bytes()),
            Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x54, 0x03}));
}

TEST_F(WinMainSaveTest, EveryFieldComesBack) {
  window.SetTitle("森の奥");
  vm.SNA.ClkJmpEnabled = true;
  vm.SNA.ClkJmpTo = "scene.txt@skip";
  window.Video1.VRpan = -90;
  window.Video1.VRTilt = 40000;  // kept in its low 16 bits, signed
  std::string section;
  ASSERT_EQ(window.SaveEncode(section), "");

  // Other values go in first, so that what comes back can only be from the section. The tilt stays
  // at 40000; reading -25536 later shows that it was written too.
  window.SetTitle("other");
  vm.SNA.ClkJmpEnabled = false;
  vm.SNA.ClkJmpTo.clear();
  window.Video1.VRpan = -1;
  ASSERT_EQ(window.SaveDecode(section), "");
  EXPECT_EQ(window.Title, "森の奥");
  EXPECT_EQ(window.titles.back(), "森の奥") << "the title bar shows it";
  EXPECT_TRUE(vm.SNA.ClkJmpEnabled);
  EXPECT_EQ(vm.SNA.ClkJmpTo, "scene.txt@skip");
  EXPECT_EQ(window.Video1.VRpan, -90);
  EXPECT_EQ(window.Video1.VRTilt, 40000 - 65536);
  std::string again;
  ASSERT_EQ(window.SaveEncode(again), "");
  // The tilt is now -25536 instead of 40000, but both have the low 16 bits 0x9C40.
  EXPECT_EQ(again, section);
}

TEST_F(WinMainSaveTest, ASeparatorInTheTitleDoesNotMoveTheTarget) {
  // The literal stops after \x03 because a following b would be taken into the hex escape.
  window.Title = std::string("a\x03") + "b";
  vm.SNA.ClkJmpTo = "t@x";
  std::string section;
  ASSERT_EQ(window.SaveEncode(section), "");
  ASSERT_EQ(window.SaveDecode(section), "");
  EXPECT_EQ(window.Title, "ab");
  EXPECT_EQ(vm.SNA.ClkJmpTo, "t@x");
}

TEST_F(WinMainSaveTest, DamagedSectionsChangeNothingAndAnEmptyOneRestoresNothing) {
  window.Title = "T";
  std::string good;
  ASSERT_EQ(window.SaveEncode(good), "");
  std::string flipped = good;
  // Offset 12 is the third payload byte, after 2 bytes of section length and 8 of container
  // header.
  flipped[12] = char(flipped[12] ^ 0x40);
  std::string longer = good;
  longer[2] = char(0x7F);  // the container's length runs past the section
  // The cuts end inside the section's length, inside the container's length and one byte short.
  // The last case has a correct section length of 6, but its container claims 8 bytes where 4 are
  // left.
  const std::string cases[] = {good.substr(0, 1), good.substr(0, 5), good.substr(0, 19),
                               flipped, longer, Bytes({6, 0, 8, 0, 0, 0})};
  window.SetTitle("kept");
  vm.SNA.ClkJmpTo = "kept@here";
  for (const std::string& section : cases) {
    EXPECT_FALSE(WinMain::SavedIsWhole(section));
    EXPECT_EQ(window.SaveDecode(section), RecordBlock::kDamaged);
  }
  // A section holding only its own length is accepted, and the values set above stay.
  EXPECT_EQ(window.SaveDecode(Bytes({2, 0})), "");
  EXPECT_EQ(window.Title, "kept");
  EXPECT_EQ(vm.SNA.ClkJmpTo, "kept@here");
}

}  // namespace winmainsavetest
}  // namespace
