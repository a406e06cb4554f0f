// What one large picture shown many times costs in the process's own memory: on forty layers
// at forty opacities, from the scenario's commands and from a save, and cut into twenty or a
// hundred and fifty selection buttons. The kernel's peak resident size is reset before each
// case and read after it, so each case is weighed on its own.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "screen/ScreenMgr.h"
#include "support/ScreenFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace picturememorytest {

using namespace testsupport;

// A picture of this side: 10,240,000 bytes once decoded.
constexpr int kSide = 1600;
constexpr int64_t kCopyKb = int64_t(kSide) * kSide * 4 / 1024;
// Reading the file, decoding it, converting it and cutting its frame each hold about one copy
// for a moment; forty faded copies would be forty.
constexpr int64_t kCopiesAtMost = 6;
constexpr int kLayers = 40;

// A field of /proc/self/status in kilobytes; -1 when it is not there.
int64_t StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  int64_t kb = -1;
  while (status >> name) {
    if (name == field + ":") {
      status >> kb;
      return kb;
    }
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

// The peak resident size becomes the present one (clear_refs 5); false when the kernel refuses.
// Freed memory goes back to the system first, and large blocks are always mapped on their own,
// so that a block freed earlier and still resident cannot hide a new one from the peak.
bool ResetPeak() {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return bool(clear);
}

class PictureMemoryTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
#ifdef __SANITIZE_ADDRESS__
    // The address checker holds freed blocks back for a while, so its peak counts memory the
    // program has already let go of: the weights are taken in the build for players.
    GTEST_SKIP() << "not weighed under the address checker";
#endif
    Picture("big.ppm", Ppm(kSide, kSide, [](int x, int y) {
              return platform::Color{uint8_t(x), uint8_t(y), uint8_t(x ^ y)};
            }));
  }
  // How far the peak resident size rose above the resident size while `work` ran, in copies
  // of the decoded picture.
  double PeakCopies(const std::function<void()>& work) {
    EXPECT_TRUE(ResetPeak()) << "the peak resident size cannot be reset";
    const int64_t before = StatusKb("VmRSS");
    work();
    const int64_t peak = StatusKb("VmHWM");
    EXPECT_GT(before, 0);
    return double(peak - before) / double(kCopyKb);
  }

  // The picture on layers 1 to 40, layer n at opacity 6n, set before or after the load.
  void ShowOnFortyLayers(bool masked, bool opacityFirst) {
    for (int n = 1; n <= kLayers; ++n) {
      ObjLayer& layer = screen.Lay[size_t(n)];
      layer.pTrs = masked;
      if (opacityFirst) layer.mOpac(6 * n);
      ASSERT_EQ(layer.mLoad(0, "big.ppm"), "");
      if (!opacityFirst) layer.mOpac(6 * n);
    }
    screen.RefLay(0, 0, kWidth, kHeight);
  }
};

TEST_F(PictureMemoryTest, OnePictureOnFortyLayersAtFortyOpacitiesIsHeldOnce) {
  struct Case {
    bool masked;
    bool opacityFirst;
  };
  for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string(c.masked ? "masked" : "unmasked") +
                 (c.opacityFirst ? ", opacity first" : ", opacity after the load"));
    const double copies = PeakCopies([&] { ShowOnFortyLayers(c.masked, c.opacityFirst); });
    EXPECT_LE(copies, kCopiesAtMost);
    screen.LsMain(1, 0, -1);
  }
}

// A save of that scene loaded over an empty one reads the picture once, and every layer
// shows it at its own opacity.
TEST_F(PictureMemoryTest, ASaveOfFortyLayersAtFortyOpacitiesLoadsOneCopy) {
  for (const bool masked : {false, true}) {
    SCOPED_TRACE(masked ? "masked" : "unmasked");
    ShowOnFortyLayers(masked, true);
    std::string section;
    ASSERT_EQ(screen.SaveEncode(section), "");
    screen.LsMain(1, 0, -1);
    const double copies = PeakCopies([&] { EXPECT_EQ(screen.SaveDecode(section), ""); });
    EXPECT_LE(copies, kCopiesAtMost);
    for (int n = 1; n <= kLayers; ++n) {
      EXPECT_EQ(screen.Lay[size_t(n)].Img.Opa, 6 * n);
      EXPECT_EQ(screen.Lay[size_t(n)].Img.Width(), masked ? kSide / 2 : kSide);
    }
    screen.LsMain(1, 0, -1);
  }
}

// Twenty buttons of one choice cut from one sheet hold one set of cells and no copy of the
// sheet each.
TEST_F(PictureMemoryTest, TwentyButtonsOfOneSheetShareTheirCells) {
  const double copies = PeakCopies([&] {
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(controls.SelbNew("big.ppm"), "");
      ASSERT_EQ(controls.SelB.back().Construct(), "");
    }
  });
  EXPECT_LE(copies, kCopiesAtMost);
  for (const ObjSelButton& item : controls.SelB) {
    EXPECT_EQ(item.qNorm.pAll.Key(), controls.SelB[0].qNorm.pAll.Key());
    EXPECT_EQ(item.qOver.pAch.Key(), controls.SelB[0].qOver.pAch.Key());
    EXPECT_EQ(item.CellWidth(), kSide / 2);
    EXPECT_EQ(item.CellHeight(), kSide / 4);
  }
}

// A choice of a hundred and fifty buttons cut from one sheet whose cells are far larger than
// the screen costs what a choice of one does: the buttons keep one screen under them between
// them, not a cell each, when the choice opens and when the screen is composed anew under it.
TEST_F(PictureMemoryTest, AHundredAndFiftyButtonsOfOneLargeSheetCostWhatOneDoes) {
  const int counts[] = {1, 150};
  double copies[2] = {};
  for (size_t k = 0; k < 2; ++k) {
    controls.SelbCache = {};  // each choice reads the sheet itself
    controls.SelbCPath.clear();
    copies[k] = PeakCopies([&] {
      for (int i = 0; i < counts[k]; ++i) {
        ASSERT_EQ(controls.SelbNew("big.ppm"), "");
        ObjSelButton& item = controls.SelB.back();
        ASSERT_EQ(item.Construct(), "");
        item.Pos.Left = i % 7 * 4 - 12;  // overlapping, some partly off the screen
        item.Pos.Top = i % 5 * 4 - 8;
      }
      controls.mStartSelB(0, 0);
      screen.RefTxt(Globals::MGW, true);
    });
    controls.SelbDeleteAll();
  }
  EXPECT_LE(copies[1], copies[0] + 1.0) << "one button: " << copies[0] << " copies";
}

}  // namespace picturememorytest
}  // namespace
