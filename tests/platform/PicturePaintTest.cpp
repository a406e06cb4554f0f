#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Picture.h"

namespace {

using platform::Color;
using platform::Picture;

constexpr Color kInk{10, 20, 30};
constexpr Color kPaper{255, 255, 255};
constexpr uint32_t kInkPixel = 0xFF0A141Eu;

// The picture's rows, '#' where it has the ink.
std::vector<std::string> Rows(const Picture& p) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.Height(); ++y) {
    std::string row;
    for (int x = 0; x < p.Width(); ++x) row += p.Pixel(x, y) == kInkPixel ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

Picture Paper(int w, int h) { return Picture::Create(w, h, kPaper); }

// A refill must look like a new picture to everyone: copies keep their pixels, painters that
// remember what they drew see a new key, and a masked picture loses its mask as a made one has none.
TEST(PicturePaint, RefillingGivesWhatCreatingGivesAndLeavesCopiesAlone) {
  Picture p = Paper(3, 2);
  const Picture copy = p;
  const Picture::ContentKey shared = p.Key();
  p.Refill(kInk);
  EXPECT_EQ(Rows(p), (std::vector<std::string>{"###", "###"}));
  EXPECT_EQ(copy.Pixel(2, 1), Paper(1, 1).Pixel(0, 0));
  EXPECT_NE(p.Key(), shared);
  const Picture::ContentKey alone = p.Key();
  p.Refill(kPaper);
  EXPECT_EQ(p.Pixel(2, 1), Paper(1, 1).Pixel(0, 0));
  EXPECT_NE(p.Key(), alone);
  p.SetMask(Picture::Create(3, 2, Color{128, 128, 128}));
  ASSERT_TRUE(p.HasMask());
  p.Refill(kInk);
  EXPECT_FALSE(p.HasMask());
  EXPECT_EQ(Rows(p), (std::vector<std::string>{"###", "###"}));
  Picture none;
  none.Refill(kInk);
  EXPECT_TRUE(none.IsNull());
}

TEST(PicturePaint, OvalsCoverThePixelsWhoseCentresLieInside) {
  Picture filled = Paper(7, 7);
  filled.FillOval(0, 0, 7, 7, kInk);
  EXPECT_EQ(Rows(filled), (std::vector<std::string>{"..###..", ".#####.", "#######", "#######",
                                                    "#######", ".#####.", "..###.."}));
  Picture framed = Paper(7, 7);
  framed.FrameOval(0, 0, 7, 7, kInk);
  EXPECT_EQ(Rows(framed), (std::vector<std::string>{"..###..", ".#...#.", "#.....#", "#.....#",
                                                    "#.....#", ".#...#.", "..###.."}));
  Picture small = Paper(6, 5);
  small.FillOval(1, 0, 5, 5, kInk);
  EXPECT_EQ(Rows(small),
            (std::vector<std::string>{"..###.", ".#####", ".#####", ".#####", "..###."}));
}

TEST(PicturePaint, ShapesAreClippedAndEmptyBoxesPaintNothing) {
  Picture p = Paper(4, 4);
  p.FillOval(2, 2, 0, 5, kInk);
  p.FrameOval(1, 1, -2, -2, kInk);
  EXPECT_EQ(Rows(p), (std::vector<std::string>{"....", "....", "....", "...."}));
  p.FillOval(-1000, -1000, 2004, 2004, kInk);  // far larger than the picture
  EXPECT_EQ(Rows(p), (std::vector<std::string>{"####", "####", "####", "####"}));
  Picture q = Paper(4, 4);
  q.FrameOval(-1000, -1000, 2004, 2004, kInk);  // its outline lies outside
  EXPECT_EQ(Rows(q), (std::vector<std::string>{"....", "....", "....", "...."}));
}

TEST(PicturePaint, PolygonsFillByTheEvenOddRule) {
  Picture p = Paper(7, 7);
  const int triangle[] = {0, 0, 6, 0, 0, 6};
  p.FillPolygon(triangle, kInk);
  EXPECT_EQ(Rows(p), (std::vector<std::string>{"#####..", "####...", "###....", "##.....",
                                               "#......", ".......", "......."}));
  Picture q = Paper(3, 3);
  const int line[] = {0, 0, 1, 1, 2, 2};  // no area
  q.FillPolygon(line, kInk);
  const int twoPoints[] = {0, 0, 3, 3, 7};  // fewer than three points
  q.FillPolygon(twoPoints, kInk);
  EXPECT_EQ(Rows(q), (std::vector<std::string>{"...", "...", "..."}));
  const int huge[] = {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MIN / 2, 0, INT_MAX / 2};
  q.FillPolygon(huge, kInk);
  EXPECT_EQ(Rows(q), (std::vector<std::string>{"###", "###", "###"}));
}

TEST(PicturePaint, SharpScalingRepeatsPixels) {
  Picture two = Picture::Create(2, 1, {255, 0, 0});
  two.SetPixel(1, 0, 0xFF0000FFu);
  const Picture wide = two.ScaledSharp(4, 2);
  ASSERT_EQ(wide.Width(), 4);
  EXPECT_EQ(wide.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(wide.Pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(wide.Pixel(2, 0), 0xFF0000FFu);
  EXPECT_EQ(wide.Pixel(3, 1), 0xFF0000FFu);
  EXPECT_TRUE(two.ScaledSharp(0, 3).IsNull());

  Picture target = Paper(5, 4);
  target.PutScaled(two, -2, 1, 8, 2);  // the left half lies outside
  EXPECT_EQ(target.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(target.Pixel(0, 1), 0xFFFF0000u);
  EXPECT_EQ(target.Pixel(1, 2), 0xFFFF0000u);
  EXPECT_EQ(target.Pixel(2, 1), 0xFF0000FFu);
  EXPECT_EQ(target.Pixel(4, 2), 0xFF0000FFu);
  EXPECT_EQ(target.Pixel(4, 3), 0xFFFFFFFFu);
}

TEST(PicturePaint, ShapesCopiedFromAPictureCoverTheSamePixels) {
  const Picture ink = Picture::Create(7, 7, kInk);
  Picture oval = Paper(7, 7);
  oval.PutOval(ink, 0, 0, 7, 7);
  Picture filled = Paper(7, 7);
  filled.FillOval(0, 0, 7, 7, kInk);
  EXPECT_EQ(Rows(oval), Rows(filled));
  Picture triangle = Paper(7, 7);
  const int corners[] = {0, 0, 6, 0, 0, 6};
  triangle.PutPolygon(ink, corners);
  Picture painted = Paper(7, 7);
  painted.FillPolygon(corners, kInk);
  EXPECT_EQ(Rows(triangle), Rows(painted));
  // A smaller source gives only what it covers.
  Picture part = Paper(7, 7);
  part.PutOval(Picture::Create(3, 3, kInk), 0, 0, 7, 7);
  EXPECT_EQ(Rows(part), (std::vector<std::string>{"..#....", ".##....", "###....", ".......",
                                                  ".......", ".......", "......."}));
}

TEST(PicturePaint, OutlinesMixBySomeGrey) {
  const Picture black = Picture::Create(7, 7, {0, 0, 0});
  for (const auto& [level, channel] : {std::pair{0, 0u}, {255, 255u}, {64, 64u}, {128, 128u}}) {
    Picture p = Paper(7, 7);
    p.MixFrameOval(black, 0, 0, 7, 7, level);
    EXPECT_EQ(p.Pixel(3, 0), 0xFF000000u | channel << 16 | channel << 8 | channel) << level;
    EXPECT_EQ(p.Pixel(3, 3), 0xFFFFFFFFu);  // inside the outline
  }
}

TEST(PicturePaint, ListedPixelsAreCopied) {
  const Picture red = Picture::Create(3, 2, {255, 0, 0});
  Picture p = Paper(3, 2);
  const uint32_t indexes[] = {0, 4, 99};  // (0, 0), (1, 1), and one outside
  p.PutPixels(red, indexes);
  EXPECT_EQ(p.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(p.Pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(p.Pixel(1, 0), 0xFFFFFFFFu);
  p.PutPixels(Picture::Create(2, 2, {0, 0, 0}), indexes);  // another size: refused
  EXPECT_EQ(p.Pixel(1, 0), 0xFFFFFFFFu);
}

TEST(PicturePaint, FadeFromIsPutThenFade) {
  Picture base = Picture::Create(21, 3, {10, 200, 30});
  Picture over = Picture::Create(21, 3, {250, 0, 99});
  // Varied pixels, so that every lane of the vector forms meets a different value.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 21; ++x) {
      base.SetPixel(x, y, 0xFF000000u | uint32_t(x * 12 + y) << 16 | uint32_t(255 - x * 11) << 8 | uint32_t(y * 90));
      over.SetPixel(x, y, 0xFF000000u | uint32_t(x * 7 + 100) << 16 | uint32_t(x * 3 + y) << 8 | uint32_t(250 - x));
    }
  }
  base.SetPixel(20, 2, 0xFF7F0102u);
  for (int level : {0, 1, 100, 255, 256, 999}) {
    Picture fused = Paper(21, 3);
    fused.FadeFrom(base, over, level);
    Picture apart = Paper(21, 3);
    apart.Put(base, 0, 0, 21, 3, 0, 0);
    apart.Fade(over, level);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 21; ++x) ASSERT_EQ(fused.Pixel(x, y), apart.Pixel(x, y)) << level;
    }
  }
}

// Each pixel of the reduced picture is the rounded mean of its block of pixels, channel by
// channel; blocks of uneven sizes where the sides do not divide.
TEST(PicturePaint, ReducingTakesTheMeanOfEachBlock) {
  struct Case {
    int width, height, w, h;
  };
  // The last: the largest block, 257 pixels, whose sums fill their 16-bit lanes.
  const Case cases[] = {{8, 6, 4, 3}, {7, 5, 3, 2}, {5, 5, 5, 5}, {9, 4, 1, 1}, {257, 1, 1, 1}};
  for (const Case& c : cases) {
    Picture pic = Picture::Create(c.width, c.height, kPaper);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // Alpha varies too; colour channels above it are lowered to it.
        const uint32_t alpha = c.width == 257 ? 255u : 255u - uint32_t((x * 11 + y * 5) % 96);
        pic.SetPixel(x, y, alpha << 24 | uint32_t(x * 37 % 256) << 16 | uint32_t(y * 53 % 256) << 8 |
                               uint32_t(c.width == 257 ? 255 : (x + y) * 19 % 256));
      }
    }
    const Picture small = pic.Reduced(c.w, c.h);
    ASSERT_EQ(small.Width(), c.w);
    ASSERT_EQ(small.Height(), c.h);
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const int x0 = x * c.width / c.w, x1 = (x + 1) * c.width / c.w;
        const int y0 = y * c.height / c.h, y1 = (y + 1) * c.height / c.h;
        const uint32_t count = uint32_t((x1 - x0) * (y1 - y0));
        uint32_t want = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          uint32_t sum = 0;
          for (int sy = y0; sy < y1; ++sy) {
            for (int sx = x0; sx < x1; ++sx) sum += (pic.Pixel(sx, sy) >> shift) & 0xffu;
          }
          want |= ((sum + count / 2) / count) << shift;
        }
        EXPECT_EQ(small.Pixel(x, y), want) << c.width << " x " << c.height << " at " << x << ", " << y;
      }
    }
  }
  EXPECT_TRUE(Paper(4, 4).Reduced(0, 2).IsNull());
  EXPECT_EQ(Paper(4, 4).Reduced(8, 8).Width(), 8);  // enlarging: the smooth scaling
}

// A picture of scattered pixels, unlike its neighbours and unlike those of another seed in
// every channel.
Picture Varied(int w, int h, uint32_t seed) {
  Picture p = Picture::Create(w, h, kPaper);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t v = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ (seed * 83492791u);
      v ^= v >> 13;
      v *= 0x5bd1e995u;
      p.SetPixel(x, y, (v ^ v >> 15) | 0xFF000000u);
    }
  }
  return p;
}

// The soft disc drawn row by row gives what its rings drawn one after another give: each
// outline marked on the mask and mixed into the picture, then the disc filled and copied.
// The mask and the picture keep their old pixels between the rings.
TEST(PicturePaint, RingsMixAsTheirOutlinesOneAfterAnother) {
  struct Size {
    int w, h;
  };
  struct Case {
    Size target, mask, source;
    int64_t x, y, d;
    std::vector<int> greys;
  };
  constexpr Size k40x30{40, 30};
  constexpr int64_t kHuge = int64_t(1) << 20;
  const std::vector<int> five = {255, 200, 120, 60, 0};
  // Wide rings, with pixels left between them on the diagonals and long runs to mix.
  std::vector<int> sixty;
  for (int i = 0; i < 60; ++i) sixty.push_back(255 - 4 * i);
  const Case cases[] = {
      {k40x30, k40x30, k40x30, 5, 2, 26, five},                    // inside the picture
      {k40x30, k40x30, k40x30, 6, 1, 27, five},                    // odd side
      {k40x30, k40x30, k40x30, -20, -15, 50, {255, 128, 0}},       // centre on the corner
      {k40x30, k40x30, k40x30, -40, -40, 41, five},                // centre off the top left
      {k40x30, k40x30, k40x30, 30, 20, 33, {9, 99, 199}},          // off the bottom right
      {k40x30, k40x30, k40x30, 2, 3, 3, five},                     // more rings than fit
      {k40x30, k40x30, k40x30, 1, 1, 20, {}},                      // the disc alone
      {k40x30, k40x30, k40x30, 3, 3, 24, {-5, 300, 77}},           // greys held within 0..255
      {k40x30, {30, 45}, {35, 25}, -3, -4, 44, five},              // pictures of other sizes
      {k40x30, k40x30, k40x30, 10, 40, 10, five},                  // below the picture
      {{160, 120}, {160, 120}, {160, 120}, 5, -15, 150, sixty},     // wide and cut off
      {k40x30, k40x30, k40x30, -kHuge + 30, -kHuge / 2, kHuge + 1, five},  // too large to walk
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.x << ", " << c.y << " side " << c.d);
    const Picture source = Varied(c.source.w, c.source.h, 7u);
    Picture target = Varied(c.target.w, c.target.h, 99u), mask = Varied(c.mask.w, c.mask.h, 5u);
    Picture wantTarget = target, wantMask = mask;
    target.MixRings(mask, source, c.x, c.y, c.d, c.greys);
    for (size_t i = 0; i <= c.greys.size(); ++i) {
      const auto at = int(i), x = int(c.x) + at, y = int(c.y) + at, side = int(c.d) - 2 * at;
      if (i == c.greys.size()) {
        wantMask.FillOval(x, y, side, side, {0, 0, 0});
        wantTarget.PutOval(source, x, y, side, side);
        break;
      }
      const auto grey = uint8_t(std::clamp(c.greys[i], 0, 255));
      wantMask.FrameOval(x, y, side, side, {grey, grey, grey});
      wantTarget.MixFrameOval(source, x, y, side, side, grey);
    }
    for (const auto& [got, want] : {std::pair{&target, &wantTarget}, {&mask, &wantMask}}) {
      for (int y = 0; y < got->Height(); ++y) {
        for (int x = 0; x < got->Width(); ++x) {
          ASSERT_EQ(got->Pixel(x, y), want->Pixel(x, y)) << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
