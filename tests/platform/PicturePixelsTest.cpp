#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Color;
using platform::Picture;

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

Picture Grey(int w, int h, int level) {
  const auto v = uint8_t(level);
  return Picture::Create(w, h, {v, v, v});
}

// Pixels told apart by letter: the picture's rows as text, "." for black, "?" for anything
// that is no lettered colour.
constexpr Color kLetters[] = {{200, 0, 0},   {0, 200, 0},   {0, 0, 200},
                              {200, 200, 0}, {0, 200, 200}, {200, 0, 200}};

uint32_t Argb(Color c) {
  return 0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
}

Picture Lettered(const std::vector<std::string>& rows) {
  Picture p = Picture::Create(int(rows[0].size()), int(rows.size()), kBlack);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      if (rows[y][x] != '.') p.SetPixel(int(x), int(y), Argb(kLetters[rows[y][x] - 'a']));
    }
  }
  return p;
}

std::vector<std::string> Letters(const Picture& p) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.Height(); ++y) {
    std::string row;
    for (int x = 0; x < p.Width(); ++x) {
      char c = p.Pixel(x, y) == kOpaqueBlack ? '.' : '?';
      for (int i = 0; i < 6; ++i) {
        if (p.Pixel(x, y) == Argb(kLetters[i])) c = char('a' + i);
      }
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(PicturePixels, CreateFillsEveryPixelAndRefusesEmptySizes) {
  const Picture p = Picture::Create(3, 2, {0x12, 0x34, 0x56});
  ASSERT_FALSE(p.IsNull());
  EXPECT_EQ(p.Width(), 3);
  EXPECT_EQ(p.Height(), 2);
  EXPECT_FALSE(p.HasMask());
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(p.Pixel(x, y), 0xFF123456u) << x << "," << y;
  }
  const int sizes[][2] = {{0, 5}, {5, 0}, {0, 0}, {-1, 3}, {3, -7}, {INT_MIN, INT_MIN}};
  for (const auto& s : sizes) {
    const Picture none = Picture::Create(s[0], s[1], kWhite);
    EXPECT_TRUE(none.IsNull()) << s[0] << " x " << s[1];
    EXPECT_EQ(none.Width(), 0);
    EXPECT_EQ(none.Pixel(0, 0), 0u);
  }
}

TEST(PicturePixels, PixelsOutsideAreNeitherReadNorWritten) {
  Picture p = Picture::Create(3, 2, kWhite);
  const int outside[][2] = {{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {INT_MAX, INT_MIN}};
  for (const auto& at : outside) {
    EXPECT_EQ(p.Pixel(at[0], at[1]), 0u);
    EXPECT_EQ(p.MaskAt(at[0], at[1]), 0);
    p.SetPixel(at[0], at[1], kOpaqueBlack);
  }
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(p.Pixel(x, y), kOpaqueWhite);
  }
  Picture none;
  none.SetPixel(0, 0, kOpaqueWhite);
  none.FillRect(0, 0, 1, 1, kWhite);
  none.SetMask(Grey(1, 1, 9));
  EXPECT_TRUE(none.IsNull());
  EXPECT_FALSE(none.HasMask());
}

TEST(PicturePixels, SetPixelKeepsThePixelsPremultiplied) {
  Picture p = Picture::Create(2, 1, kBlack);
  p.SetPixel(0, 0, 0x40102030);  // already premultiplied: kept
  p.SetPixel(1, 0, 0x80FF40FF);  // red and blue above the alpha: lowered to 0x80
  EXPECT_EQ(p.Pixel(0, 0), 0x40102030u);
  EXPECT_EQ(p.Pixel(1, 0), 0x80804080u);
}

// One pixel of `src` drawn over one of `dst` through a mask of level `mask` (-1: none) with an
// opacity. Expected channels by hand: level g = mask folded with the opacity,
// g + round((255 - g) * opacity / 255); result = round(s * (255 - g) / 255) +
// round(d * g / 255).
struct Blend {
  uint32_t src;
  uint32_t dst;
  int mask;
  int opacity;
  uint32_t expected;
};

const Blend kBlends[] = {
    {kOpaqueWhite, kOpaqueBlack, 0, 0, kOpaqueWhite},
    {kOpaqueWhite, kOpaqueBlack, 255, 0, kOpaqueBlack},
    {kOpaqueWhite, kOpaqueBlack, 128, 0, 0xFF7F7F7F},  // 255 * 127 / 255
    {kOpaqueBlack, kOpaqueWhite, 128, 0, 0xFF808080},  // 255 * 128 / 255
    {kOpaqueWhite, kOpaqueBlack, -1, 0, kOpaqueWhite},
    // (200, 100, 50) over (0, 100, 250) at 128: 100 + 0, 50 + 50, 25 + 125.
    {0xFFC86432, 0xFF0064FA, 128, 0, 0xFF646496},
    // Folding: 128 + round(127 * 128 / 255) = 192 lets 63 of the white through.
    {kOpaqueWhite, kOpaqueBlack, 128, 128, 0xFF3F3F3F},
    // 64 + round(191 * 64 / 255) = 112 lets 143 through.
    {kOpaqueWhite, kOpaqueBlack, 64, 64, 0xFF8F8F8F},
    // Without mask the opacity is the level: round(255 * 128 / 255) = 128.
    {kOpaqueWhite, kOpaqueBlack, -1, 128, 0xFF7F7F7F},
    {kOpaqueWhite, kOpaqueBlack, 0, 255, kOpaqueBlack},
    {kOpaqueWhite, kOpaqueBlack, -1, 255, kOpaqueBlack},
    {kOpaqueWhite, kOpaqueBlack, -1, 1000, kOpaqueBlack},  // taken as 255
    {kOpaqueWhite, kOpaqueBlack, 128, -9, 0xFF7F7F7F},     // taken as 0
    // Half-transparent white (premultiplied 0x80) covers half: over black 128 + 0, over
    // white 128 + round(255 * 127 / 255) = 255; through mask 128 it is first round(128 *
    // 127 / 255) = 64, and the black then shows 191.
    {0x80808080, kOpaqueBlack, -1, 0, 0xFF808080},
    {0x80808080, kOpaqueWhite, -1, 0, kOpaqueWhite},
    {0x80808080, kOpaqueBlack, 128, 0, 0xFF404040},
    {0x00000000, 0xFF123456, -1, 0, 0xFF123456},
};

TEST(PicturePixels, MaskedDrawGivesTheWorkedBlends) {
  for (const Blend& b : kBlends) {
    Picture source = Picture::Create(1, 1, kBlack);
    source.SetPixel(0, 0, b.src);
    if (b.mask >= 0) source.SetMask(Grey(1, 1, b.mask));
    Picture target = Picture::Create(1, 1, kBlack);
    target.SetPixel(0, 0, b.dst);
    target.Draw(source, 0, 0, 1, 1, 0, 0, b.opacity);
    EXPECT_EQ(target.Pixel(0, 0), b.expected) << std::hex << b.src << " over " << b.dst << std::dec
                                              << " mask " << b.mask << " opacity " << b.opacity;
  }
}

TEST(PicturePixels, MaskIsTheGreyOfItsPictureWithTheOpacityFolded) {
  Picture p = Picture::Create(3, 2, kWhite);
  Picture mask = Grey(3, 2, 0);
  mask.SetPixel(1, 0, 0xFF808080);
  mask.SetPixel(2, 0, 0xFFFFFFFF);
  mask.SetPixel(0, 1, 0xFFFF0000);  // pure red: (255 * 77) / 256
  p.SetMask(mask);
  mask = Picture();  // the picture keeps its own copy of the levels
  ASSERT_TRUE(p.HasMask());
  EXPECT_EQ(p.MaskAt(0, 0), 0);
  EXPECT_EQ(p.MaskAt(1, 0), 128);
  EXPECT_EQ(p.MaskAt(2, 0), 255);
  EXPECT_EQ(p.MaskAt(0, 1), 76);

  p.SetMask(Grey(3, 2, 128), 128);
  EXPECT_EQ(p.MaskAt(2, 1), 192);
  p.SetMask(Picture(), 100);  // no mask: the opacity alone
  EXPECT_EQ(p.MaskAt(0, 0), 100);
  EXPECT_EQ(p.MaskAt(2, 1), 100);
  p.SetMask(Picture());
  EXPECT_FALSE(p.HasMask());
}

TEST(PicturePixels, AMaskSmallerThanThePictureLeavesTheRestWhite) {
  Picture p = Picture::Create(3, 2, kWhite);
  p.SetMask(Grey(1, 1, 10));
  EXPECT_EQ(p.MaskAt(0, 0), 10);
  EXPECT_EQ(p.MaskAt(1, 0), 255);
  EXPECT_EQ(p.MaskAt(0, 1), 255);
  p.SetMask(Grey(5, 5, 10), 50);  // larger: only the covered part is read
  EXPECT_EQ(p.MaskAt(2, 1), 58);  // 10 + round(245 * 50 / 255) = 10 + 48
}

// A block of the 3 x 2 source "abc" / "def" onto a black 4 x 3 target; the expected grids are
// the block's pixels that lie inside both pictures.
struct Clip {
  int dx, dy, w, h, sx, sy;
  std::vector<std::string> expected;
};

const std::vector<Clip> kClips = {
    {0, 0, 3, 2, 0, 0, {"abc.", "def.", "...."}},
    {2, 2, 3, 2, 0, 0, {"....", "....", "..ab"}},
    {-1, -1, 3, 2, 0, 0, {"ef..", "....", "...."}},
    {0, 0, 3, 2, 1, 1, {"ef..", "....", "...."}},   // the block runs off the source
    {1, 0, 3, 2, -1, 0, {"..ab", "..de", "...."}},  // and starts before it
    {0, 0, 3, 1, -1, 0, {".ab.", "....", "...."}},
    {-1, 0, 2, 1, 0, 0, {"b...", "....", "...."}},
    {1, 1, 1, 1, 2, 1, {"....", ".f..", "...."}},
    {4, 0, 3, 2, 0, 0, {"....", "....", "...."}},
    {0, 3, 3, 2, 0, 0, {"....", "....", "...."}},
    {0, 0, -3, 2, 0, 0, {"....", "....", "...."}},
    {0, 0, 3, 2, 3, 0, {"....", "....", "...."}},
    {INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN, {"....", "....", "...."}},
    {INT_MAX, 0, INT_MAX, 2, INT_MAX, 0, {"....", "....", "...."}},
};

TEST(PicturePixels, PutAndDrawClipToBothPictures) {
  const Picture source = Lettered({"abc", "def"});
  for (const Clip& c : kClips) {
    Picture put = Picture::Create(4, 3, kBlack);
    put.Put(source, c.dx, c.dy, c.w, c.h, c.sx, c.sy);
    EXPECT_EQ(Letters(put), c.expected) << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy;
    Picture drawn = Picture::Create(4, 3, kBlack);
    drawn.Draw(source, c.dx, c.dy, c.w, c.h, c.sx, c.sy);
    EXPECT_EQ(Letters(drawn), c.expected) << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy;
  }
}

TEST(PicturePixels, PutIgnoresTheMaskThatDrawUses) {
  Picture source = Lettered({"ab"});
  source.SetMask(Grey(2, 1, 255));
  Picture put = Picture::Create(2, 1, kBlack);
  put.Put(source, 0, 0, 2, 1, 0, 0);
  EXPECT_EQ(Letters(put), std::vector<std::string>{"ab"});
  Picture drawn = Picture::Create(2, 1, kBlack);
  drawn.Draw(source, 0, 0, 2, 1, 0, 0);
  EXPECT_EQ(Letters(drawn), std::vector<std::string>{".."});
}

// Without reading from a copy, the second pixel (or row) would already hold "a" when the
// third is drawn, giving "aaa".
TEST(PicturePixels, DrawingAPictureOntoItselfReadsTheOldPixels) {
  struct Case {
    std::vector<std::string> before;
    int dx, dy;
    std::vector<std::string> after;
  };
  const Case cases[] = {{{"abc"}, 1, 0, {"aab"}}, {{"a", "b", "c"}, 0, 1, {"a", "a", "b"}}};
  for (const Case& c : cases) {
    Picture put = Lettered(c.before);
    put.Put(put, c.dx, c.dy, 3, 3, 0, 0);
    EXPECT_EQ(Letters(put), c.after);
    Picture drawn = Lettered(c.before);
    drawn.Draw(drawn, c.dx, c.dy, 3, 3, 0, 0);
    EXPECT_EQ(Letters(drawn), c.after);
  }
}

TEST(PicturePixels, CopiesAreIndependent) {
  Picture a = Lettered({"ab"});
  a.SetMask(Grey(2, 1, 7));
  Picture b = a;
  EXPECT_EQ(b.MaskAt(1, 0), 7);
  b.SetPixel(0, 0, kOpaqueBlack);
  b.SetMask(Grey(2, 1, 9));
  EXPECT_EQ(Letters(a), std::vector<std::string>{"ab"});
  EXPECT_EQ(a.MaskAt(0, 0), 7);
  EXPECT_EQ(Letters(b), std::vector<std::string>{".b"});
  EXPECT_EQ(b.MaskAt(0, 0), 9);
}

TEST(PicturePixels, CopyOfARectangleKeepsTheInsidePartAndItsMask) {
  Picture p = Lettered({"abc", "def"});
  Picture mask = Grey(3, 2, 0);
  mask.SetPixel(2, 1, 0xFF282828);
  p.SetMask(mask);
  const Picture part = p.Copy(1, 0, 5, 5);
  ASSERT_FALSE(part.IsNull());
  EXPECT_EQ(Letters(part), (std::vector<std::string>{"bc", "ef"}));
  EXPECT_EQ(part.MaskAt(1, 1), 0x28);
  EXPECT_EQ(Letters(p.Copy(-2, 1, 3, 1)), std::vector<std::string>{"d"});
  EXPECT_TRUE(p.Copy(3, 0, 1, 1).IsNull());
  EXPECT_TRUE(p.Copy(0, 0, 0, 2).IsNull());
  EXPECT_TRUE(Picture().Copy(0, 0, 1, 1).IsNull());
}

// A block still holds the copy cut from it until something is drawn there, also where the
// picture cuts the block; a block wholly outside holds only a null part.
TEST(PicturePixels, ABlockHoldsItsCopyUntilDrawnOver) {
  Picture p = Grey(6, 4, 90);
  p.FillRect(4, 2, 2, 2, kWhite);
  const Picture whole = p.Copy(1, 1, 3, 2);
  const Picture cut = p.Copy(4, 2, 5, 5);  // 2 x 2 inside
  EXPECT_TRUE(p.Holds(1, 1, 3, 2, whole));
  EXPECT_TRUE(p.Holds(4, 2, 5, 5, cut));
  EXPECT_FALSE(p.Holds(3, 1, 3, 2, whole)) << "another place, with other pixels";
  EXPECT_FALSE(p.Holds(4, 2, 2, 1, cut)) << "another size";
  EXPECT_TRUE(p.Holds(7, 0, 2, 2, Picture()));
  EXPECT_FALSE(p.Holds(1, 1, 3, 2, Picture()));
  EXPECT_FALSE(p.Holds(7, 0, 2, 2, whole));
  p.SetPixel(3, 2, kOpaqueBlack);
  EXPECT_FALSE(p.Holds(1, 1, 3, 2, whole)) << "one pixel drawn over in its last row";
  p.FillRect(5, 3, 1, 1, kBlack);
  EXPECT_FALSE(p.Holds(4, 2, 5, 5, cut));
}

TEST(PicturePixels, FillRectPaintsOnlyInsideAndLeavesTheMask) {
  Picture p = Picture::Create(4, 3, kBlack);
  p.SetMask(Grey(4, 3, 33));
  p.FillRect(-1, 1, 3, 5, kLetters[0]);
  p.FillRect(3, -2, 9, 3, kLetters[1]);
  p.FillRect(0, 0, 0, 3, kLetters[2]);
  EXPECT_EQ(Letters(p), (std::vector<std::string>{"...b", "aa..", "aa.."}));
  EXPECT_EQ(p.MaskAt(0, 1), 33);
}

TEST(PicturePixels, ScaledCopyHasTheNewSizeColoursAndMask) {
  Picture p = Picture::Create(4, 2, {0x20, 0x40, 0x60});
  p.SetMask(Grey(4, 2, 128));
  const Picture half = p.Scaled(2, 1);
  ASSERT_EQ(half.Width(), 2);
  ASSERT_EQ(half.Height(), 1);
  EXPECT_EQ(half.Pixel(1, 0), 0xFF204060u);
  EXPECT_EQ(half.MaskAt(1, 0), 128);
  const Picture big = p.Scaled(8, 6);
  EXPECT_EQ(big.Height(), 6);
  EXPECT_EQ(big.Pixel(7, 5), 0xFF204060u);
  EXPECT_TRUE(p.Scaled(0, 3).IsNull());
  EXPECT_TRUE(p.Scaled(3, -1).IsNull());
}

// Each channel (over * (256 - level) + target * level + 128) / 256, by hand.
TEST(PicturePixels, FadeMixesByLevelAndClipsToBothPictures) {
  struct Step {
    uint32_t over;
    uint32_t target;
    int level;
    uint32_t expected;
  };
  const Step steps[] = {
      {kOpaqueWhite, kOpaqueBlack, 0, kOpaqueWhite},
      {kOpaqueWhite, kOpaqueBlack, 256, kOpaqueBlack},
      {kOpaqueWhite, kOpaqueBlack, 128, 0xFF808080},  // (32640 + 128) / 256
      {kOpaqueBlack, kOpaqueWhite, 128, 0xFF808080},
      {kOpaqueWhite, kOpaqueBlack, 64, 0xFFBFBFBF},  // (48960 + 128) / 256 = 191
      {0xFFC86432, 0xFF0064FA, 192, 0xFF3264C8},     // 50, 100, (3200 + 48000 + 128) / 256
      {kOpaqueWhite, kOpaqueBlack, -5, kOpaqueWhite},
      {kOpaqueWhite, kOpaqueBlack, 300, kOpaqueBlack},
  };
  for (const Step& s : steps) {
    Picture over = Picture::Create(1, 1, kBlack);
    over.SetPixel(0, 0, s.over);
    over.SetMask(Grey(1, 1, 255));  // ignored: the fade replaces
    Picture target = Picture::Create(1, 1, kBlack);
    target.SetPixel(0, 0, s.target);
    target.Fade(over, s.level);
    EXPECT_EQ(target.Pixel(0, 0), s.expected)
        << std::hex << s.over << " level " << std::dec << s.level;
  }
  Picture target = Picture::Create(3, 2, kBlack);
  target.Fade(Lettered({"ab", "cd", "ef"}), 0);
  EXPECT_EQ(Letters(target), (std::vector<std::string>{"ab.", "cd."}));
  target.Fade(target, 100);
  EXPECT_EQ(Letters(target), (std::vector<std::string>{"ab.", "cd."}));
}

// The plug-in's operations as the transitions and the wrapper call them.
TEST(VKPicture, NewMakesAFilledPictureOrNone) {
  const Picture p = platform::NewVKPicture(2, 3, {1, 2, 3});
  ASSERT_EQ(p.Width(), 2);
  ASSERT_EQ(p.Height(), 3);
  EXPECT_EQ(p.Pixel(1, 2), 0xFF010203u);
  EXPECT_TRUE(platform::NewVKPicture(0, 3, kWhite).IsNull());
  EXPECT_TRUE(platform::NewVKPicture(3, -1, kWhite).IsNull());
}

TEST(VKPicture, DrawGoesThroughTheMaskThatPutIgnores) {
  struct Case {
    int mask;
    uint32_t drawn;
  };
  const Case cases[] = {{0, kOpaqueWhite}, {128, 0xFF7F7F7F}, {255, kOpaqueBlack}};
  for (const Case& c : cases) {
    Picture source = platform::NewVKPicture(2, 2, kWhite);
    {
      const Picture mask = Grey(2, 2, c.mask);
      platform::SetMaskVKPicture(source, mask);
    }  // the mask picture is let go; the source keeps its levels
    Picture drawn = platform::NewVKPicture(3, 3, kBlack);
    platform::DrawVKPicture(drawn, source, 1, 1, 2, 2, 0, 0);
    EXPECT_EQ(drawn.Pixel(2, 2), c.drawn) << "mask " << c.mask;
    EXPECT_EQ(drawn.Pixel(0, 0), kOpaqueBlack);
    Picture put = platform::NewVKPicture(3, 3, kBlack);
    platform::PutVKPicture(put, source, 1, 1, 2, 2, 0, 0);
    EXPECT_EQ(put.Pixel(2, 2), kOpaqueWhite) << "mask " << c.mask;
  }
}

// A fade step of the transitions: the start picture is put whole, then the end picture is
// faded over it at the step's level.
TEST(VKPicture, FadeStepsRunFromTheEndPictureToTheStart) {
  const Picture start = platform::NewVKPicture(2, 2, kBlack);
  const Picture end = platform::NewVKPicture(2, 2, {0xC8, 0x64, 0x32});
  const std::pair<int, uint32_t> steps[] = {
      {0, 0xFFC86432}, {128, 0xFF643219}, {256, kOpaqueBlack}};  // 128: (200 * 128 + 128) / 256
  for (const auto& [level, expected] : steps) {
    Picture target = platform::NewVKPicture(2, 2, kWhite);
    platform::PutVKPicture(target, start, 0, 0, 2, 2, 0, 0);
    platform::FadeVKPicture(target, end, level);
    EXPECT_EQ(target.Pixel(1, 1), expected) << "level " << level;
  }
}

}  // namespace
