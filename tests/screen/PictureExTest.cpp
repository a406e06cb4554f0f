/*
 * Builds PictureEx frames through OffScreenLib and compares their pixels, masks and source texts
 * with values worked out beforehand. EPLoad or EPRect puts the picture in pRaw and a requested
 * mask in pAch; EPRefresh then makes the composite pAll from those two, so a test that swaps
 * either by hand refreshes before it looks at pAll. The texts fRaw and fAch say where the pictures
 * came from: EPListForm joins them into one string, and EPReadList turns such a string into load
 * and fill requests. No state passes from one test to another.
 */
#include "screen/PictureEx.h"
#include "screen/OffScreenLib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "screen/BraskPlugWrapper.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace pictureextest {

using std::string_literals::operator""s;
using platform::Color;
using platform::Picture;
using Source = PictureEx::Source;
using Kind = PictureEx::Source::Kind;

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
// Pixels are read back as 0xAARRGGBB, so comparisons need the alpha byte that the Color constants
// above do not have.
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// True when every pixel of the picture holds the value.
bool All(const Picture& p, uint32_t argb) {
  // Without this check a picture with no pixels to visit would match any value.
  if (p.IsNull()) return false;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      if (p.Pixel(x, y) != argb) return false;
    }
  }
  return true;
}

// A picture file with the frame in its left half and the mask in its right half: 101 pixels
// wide, columns 0 to 49 orange, 50 to 99 grey 128 and a blue column 100 that belongs to
// neither.
Picture FrameAndMask() {
  // The odd width is deliberate: 101 / 2 gives halves of 50 columns and leaves one over, whose
  // blue would show up in All if a half were cut a column too wide or too far right.
  Picture p = BraskPlugWrapper::BPNew(101, 2, {0xC8, 0x64, 0x32});
  p.FillRect(50, 0, 50, 2, {128, 128, 128});
  p.FillRect(100, 0, 1, 2, {0, 0, 255});
  return p;
}

TEST(PictureEx, LoadWithMaskSplitsThePictureIntoHalves) {
  const std::optional<PictureEx> f = OffScreenLib::EPLoad(FrameAndMask(), "bg01", true);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->pRaw.Width(), 50);
  EXPECT_EQ(f->pRaw.Height(), 2);
  EXPECT_TRUE(All(f->pRaw, 0xFFC86432));
  EXPECT_EQ(f->pAch.Width(), 50);
  EXPECT_TRUE(All(f->pAch, 0xFF808080));  // column 100 (blue) is in neither
  EXPECT_EQ(f->fRaw, "m:bg01");
  EXPECT_EQ(f->fAch, "m:bg01");
  EXPECT_TRUE(f->pAll.IsNull());
}

TEST(PictureEx, LoadWithoutMaskKeepsTheWholePictureOverWhite) {
  Picture pic = BraskPlugWrapper::BPNew(3, 1, {0xC8, 0x64, 0x32});
  pic.SetPixel(1, 0, 0x00000000);  // transparent
  pic.SetPixel(2, 0, 0x80000000);  // half-transparent black
  const std::optional<PictureEx> f = OffScreenLib::EPLoad(pic, "ev", false);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->pRaw.Width(), 3);
  EXPECT_EQ(f->pRaw.Pixel(0, 0), 0xFFC86432u);
  EXPECT_EQ(f->pRaw.Pixel(1, 0), kOpaqueWhite);
  // Alpha 0x80 is 128, so 255 - 128 = 127 parts of the white ground remain, which is 0x7F in each
  // channel.
  EXPECT_EQ(f->pRaw.Pixel(2, 0), 0xFF7F7F7Fu);  // 0 + 255 * 127 / 255
  EXPECT_EQ(f->fRaw, "n:ev");
  EXPECT_EQ(f->fAch, "");
  EXPECT_TRUE(f->pAch.IsNull());
  EXPECT_TRUE(f->pAll.IsNull());
}

TEST(PictureEx, LoadGivesNoneWhenAPictureCannotBeMade) {
  const Picture narrow = BraskPlugWrapper::BPNew(1, 5, kWhite);  // halves of width 0
  EXPECT_FALSE(OffScreenLib::EPLoad(narrow, "n", true));
  EXPECT_FALSE(OffScreenLib::EPLoad(Picture(), "x", true));
  EXPECT_FALSE(OffScreenLib::EPLoad(Picture(), "x", false));
  // The same one-column picture loads here because nothing is halved without a mask.
  EXPECT_TRUE(OffScreenLib::EPLoad(narrow, "n", false));
}

TEST(PictureEx, RectIsBlackWithAUniformGreyMask) {
  const std::optional<PictureEx> f = OffScreenLib::EPRect(100, 50, true, 128);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->pRaw.Width(), 100);
  EXPECT_EQ(f->pRaw.Height(), 50);
  EXPECT_TRUE(All(f->pRaw, kOpaqueBlack));
  EXPECT_TRUE(All(f->pAch, 0xFF808080));
  EXPECT_EQ(f->fRaw, "f:000000");
  // The mask's grey level is not recorded in the texts, so a list made from this frame says
  // nothing of its mask.
  EXPECT_EQ(f->fAch, "");
  EXPECT_TRUE(f->pAll.IsNull());

  EXPECT_TRUE(OffScreenLib::EPRect(4, 4, false, 128)->pAch.IsNull());
  // A grey level above 255 is held at 255: 300 gives a white mask.
  EXPECT_TRUE(All(OffScreenLib::EPRect(2, 2, true, 300)->pAch, kOpaqueWhite));
  EXPECT_FALSE(OffScreenLib::EPRect(0, 5, true, 0));
  EXPECT_FALSE(OffScreenLib::EPRect(5, -1, false, 0));
}

// A white 2 x 2 frame with a uniform mask of `mask` (-1: none), refreshed and drawn over black
// at the opacity. The composite carries the mask alone, sharing the frame's pixels; drawing
// folds the opacity in, g + round((255 - g) * opacity / 255), and lets 255 - that of the white
// through.
TEST(PictureEx, DrawingFoldsTheOpacityIntoTheMask) {
  struct Case {
    int mask;
    int opacity;
    uint32_t drawn;
  };
  // For mask 64 at opacity 64: 64 + round(191 * 64 / 255) = 64 + 48 = 112, and 255 - 112 = 143 =
  // 0x8F. Opacities outside 0 to 255 act as the nearer end, so 300 draws like 255 and -4 like 0.
  const Case cases[] = {
      {-1, 0, kOpaqueWhite},     {128, 0, 0xFF7F7F7F},    {-1, 128, 0xFF7F7F7F},
      {128, 128, 0xFF3F3F3F},   {64, 64, 0xFF8F8F8F},    {0, 255, kOpaqueBlack},
      {128, 255, kOpaqueBlack}, {-1, 255, kOpaqueBlack}, {-1, 300, kOpaqueBlack},
      {-1, -4, kOpaqueWhite},
  };
  for (const Case& c : cases) {
    std::optional<PictureEx> f = OffScreenLib::EPRect(2, 2, c.mask >= 0, c.mask);
    ASSERT_TRUE(f);
    // EPRect paints black, which could not be told from the black screen. The white must be in
    // place before the refresh, since the composite takes its pixels from pRaw.
    f->pRaw = BraskPlugWrapper::BPNew(2, 2, kWhite);
    OffScreenLib::EPRefresh(*f);
    EXPECT_EQ(f->pAll.IsNull(), c.mask < 0) << c.mask << " at " << c.opacity;
    EXPECT_FALSE(f->pRaw.HasMask());
    // Without a mask there is no composite, and the frame's own picture is drawn instead.
    const Picture& shown = f->pAll.IsNull() ? f->pRaw : f->pAll;
    if (c.mask >= 0) {
      EXPECT_EQ(shown.Bits(), std::as_const(f->pRaw).Bits()) << "the composite's own pixels are pRaw's";
      // The mask level stays the same whatever the opacity, which enters only in BPDraw; one
      // composite therefore serves every opacity.
      EXPECT_EQ(shown.MaskAt(1, 1), c.mask) << c.mask << " at " << c.opacity;
    }
    Picture screen = BraskPlugWrapper::BPNew(2, 2, kBlack);
    BraskPlugWrapper::BPDraw(screen, shown, 0, 0, 2, 2, 0, 0, c.opacity);
    EXPECT_TRUE(All(screen, c.drawn)) << c.mask << " at " << c.opacity;
  }
}

TEST(PictureEx, RefreshLetsTheOldCompositeGo) {
  std::optional<PictureEx> f = OffScreenLib::EPRect(2, 2, true, 30);
  ASSERT_TRUE(f);
  OffScreenLib::EPRefresh(*f);
  ASSERT_FALSE(f->pAll.IsNull());
  // With the mask gone, a refresh has to remove pAll and not leave the one made from the old mask.
  f->pAch = Picture();
  OffScreenLib::EPRefresh(*f);
  EXPECT_TRUE(f->pAll.IsNull());

  PictureEx empty;  // without pRaw no composite can be made
  OffScreenLib::EPRefresh(empty);
  EXPECT_TRUE(empty.pAll.IsNull());
}

TEST(PictureEx, FillPaintsTheFrameAndWritesItsColour) {
  std::optional<PictureEx> f = OffScreenLib::EPRect(3, 2, true, 128);
  ASSERT_TRUE(f);
  ASSERT_TRUE(OffScreenLib::EPFill(*f, {0x12, 0xAB, 0x3C}));
  EXPECT_EQ(f->fRaw, "f:12AB3C");
  EXPECT_EQ(f->pRaw.Width(), 3);
  EXPECT_TRUE(All(f->pRaw, 0xFF12AB3C));
  // No EPRefresh is called in this test, so EPFill has to rebuild the composite itself.
  EXPECT_TRUE(All(f->pAll, 0xFF12AB3C));  // the composite follows the new picture
  EXPECT_EQ(f->pAll.MaskAt(2, 1), 128);

  PictureEx empty;
  // A frame without pRaw cannot be filled, and the failed call must leave its text as it was.
  empty.fRaw = "n:kept";
  EXPECT_FALSE(OffScreenLib::EPFill(empty, kWhite));
  EXPECT_EQ(empty.fRaw, "n:kept");
}

// A composite that shares its frame's pixels counts its mask alone.
TEST(PictureEx, MemoryCountsEveryPictureOfEveryFrame) {
  std::vector<PictureEx> frames;
  EXPECT_EQ(OffScreenLib::GetImgSeqMem(frames), 0);
  frames.push_back(*OffScreenLib::EPRect(800, 600, true, 0));
  // The composite exists only after this call; its mask is the 1 in the 4 + 4 + 1 bytes per pixel
  // below.
  OffScreenLib::EPRefresh(frames[0]);
  EXPECT_EQ(OffScreenLib::GetImgSeqMem(frames), 4'320'000);  // 800 x 600 x (4 + 4 + 1)
  // No mask and no composite here: 10 x 10 x 4 adds 400 bytes.
  frames.push_back(*OffScreenLib::EPRect(10, 10, false, 0));
  EXPECT_EQ(OffScreenLib::GetImgSeqMem(frames), 4'320'400);
}

TEST(PictureEx, ListFormJoinsTheSourceTextsWithCharacter30) {
  std::vector<PictureEx> frames;
  EXPECT_EQ(OffScreenLib::EPListForm(frames), "");
  frames.push_back(*OffScreenLib::EPLoad(FrameAndMask(), "a", false));
  frames.push_back(*OffScreenLib::EPLoad(FrameAndMask(), "b", true));
  // Each frame gives two fields, fRaw and fAch, and an empty fAch still takes its place, hence the
  // two separators after "n:a". Nothing is added after the last field.
  EXPECT_EQ(OffScreenLib::EPListForm(frames), "n:a\x1e\x1em:b\x1em:b");
  frames.push_back(*OffScreenLib::EPRect(1, 1, true, 5));
  // The literal is split because "f" is a hex digit and would be read as part of the \x1e escape
  // before it.
  EXPECT_EQ(OffScreenLib::EPListForm(frames),
            "n:a\x1e\x1em:b\x1em:b\x1e"
            "f:000000\x1e");
}

TEST(PictureEx, ReadingAListGivesWhatEachPairAsks) {
  struct Case {
    std::string list;
    std::vector<Source> expected;
  };
  // Fields are taken in pairs and the first one decides the request: "\x1en:a" loads an empty name
  // although the second field has one. The number of a load counts up, 0 for "x" and 1 for "y",
  // while the fill after them has 0. An "n:" or "m:" prefix is cut off and the name ends at the
  // next colon, but "plain:name" stays whole. Fill digits are read as one hex number, so "FF" is
  // blue, and "zz" gives black.
  const Case cases[] = {
      {"", {}},
      {"m:b", {}},  // a last odd field is not read
      {"n:a\x1e\x1em:b\x1em:b", {{Kind::Load, 0, {}, "a"}, {Kind::Load, 1, {}, "b"}}},
      {"n:bg:extra\x1e", {{Kind::Load, 0, {}, "bg"}}},
      {"m:a:b:c\x1e", {{Kind::Load, 0, {}, "a"}}},
      {"plain:name\x1e\x1e"
       "f:12ab3C\x1e",
       {{Kind::Load, 0, {}, "plain:name"}, {Kind::Fill, 0, {0x12, 0xAB, 0x3C}, ""}}},
      {"x\x1e\x1ey\x1e\x1e"
       "f:00FF00\x1e",
       {{Kind::Load, 0, {}, "x"}, {Kind::Load, 1, {}, "y"}, {Kind::Fill, 0, {0, 255, 0}, ""}}},
      {"f:zz\x1e", {{Kind::Fill, 0, {0, 0, 0}, ""}}},
      {"f:FF\x1e", {{Kind::Fill, 0, {0, 0, 255}, ""}}},
      {"f:1FFFFFFFF\x1e", {{Kind::Fill, 0, {255, 255, 255}, ""}}},
      {"\x1en:a", {{Kind::Load, 0, {}, ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(OffScreenLib::EPReadList(c.list), c.expected) << c.list;
}

TEST(PictureEx, ClearLeavesAnEmptyFrame) {
  std::optional<PictureEx> f = OffScreenLib::EPLoad(FrameAndMask(), "c", true);
  ASSERT_TRUE(f);
  // Refreshing first gives the frame a composite, so that Clear has all three pictures and both
  // texts to empty.
  OffScreenLib::EPRefresh(*f);
  f->Clear();
  EXPECT_TRUE(f->pRaw.IsNull());
  EXPECT_TRUE(f->pAch.IsNull());
  EXPECT_TRUE(f->pAll.IsNull());
  EXPECT_EQ(f->fRaw, "");
  EXPECT_EQ(f->fAch, "");
}

}  // namespace pictureextest
}  // namespace
