// The fast transition routines against slow references written the plain way, pixel by pixel:
// every frame of the soft circle and of the standard wipes must come out the same, pixel for
// pixel, on screens of even and odd sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "player/VKEffectSequence.h"
#include "player/WipeSequence.h"
#include "support/TransitionPictures.h"

namespace {
namespace transitionreferencetest {

using platform::Picture;
using testsupport::NewPixel;
using testsupport::OldPixel;

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{96, 64}, {97, 61}};

bool SamePixels(const Picture& a, const Picture& b) {
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    }
  }
  return a.Width() == b.Width() && a.Height() == b.Height();
}

// Whether pixel (c, r) belongs to the oval inscribed in the w by h box at (x, y): its centre
// lies inside, row by row as the painter rounds.
bool InOval(int64_t x, int64_t y, int64_t w, int64_t h, int64_t c, int64_t r) {
  if (w < 1 || h < 1 || r < y || r >= y + h) return false;
  const double rx = double(w) / 2, ry = double(h) / 2;
  const double dy = (double(r - y) + 0.5 - ry) / ry;
  const double inside = 1 - dy * dy;
  if (inside < 0) return false;
  const double half = rx * std::sqrt(inside);
  return c - x >= int64_t(std::ceil(rx - half - 0.5)) && c - x <= int64_t(std::floor(rx + half - 0.5));
}

bool OnOutline(int64_t x, int64_t y, int64_t w, int64_t h, int64_t c, int64_t r) {
  return InOval(x, y, w, h, c, r) &&
         !(InOval(x, y, w, h, c - 1, r) && InOval(x, y, w, h, c + 1, r) &&
           InOval(x, y, w, h, c, r - 1) && InOval(x, y, w, h, c, r + 1));
}

uint32_t MixByGrey(uint32_t s, uint32_t d, uint32_t g) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t a = (s >> shift) & 0xff, b = (d >> shift) & 0xff;
    out |= ((a * (255 - g) + b * g + 127) / 255) << shift;
  }
  return out;
}

// Frame n of effect 169 drawn the plain way: ring after ring, pixel by pixel.
void SoftCircleReference(const VKEffectSequence& seq, int32_t n, Picture& mask, Picture& target) {
  const int64_t t = seq.tStep;
  if (t <= 0) return;
  const int64_t d = (n + 2) * t, x = (seq.MW - d) / 2, y = (seq.MH - d) / 2;
  for (int64_t i = 0; i <= t + 1; ++i) {
    const int grey = std::max(0, int(255 - (double(i) / double(t)) * 256));
    for (int r = 0; r < seq.MH; ++r) {
      for (int c = 0; c < seq.MW; ++c) {
        if (i <= t && OnOutline(x + i, y + i, d - 2 * i, d - 2 * i, c, r)) {
          mask.SetPixel(c, r, 0xFF000000u | uint32_t(grey) * 0x010101u);
          target.SetPixel(c, r, MixByGrey(seq.pMM.Pixel(c, r), target.Pixel(c, r), uint32_t(grey)));
        } else if (i == t + 1 && InOval(x + i, y + i, d - 2 * i, d - 2 * i, c, r)) {
          mask.SetPixel(c, r, 0xFF000000u);
          target.SetPixel(c, r, seq.pMM.Pixel(c, r));
        }
      }
    }
  }
}

// Screens of even and odd sizes, tiny, tall and wide ones, steps of either parity, and a low
// display-effect rate, under which the last frames draw past the completed circle.
struct SoftCircleCase {
  Size size;
  int32_t time;
  int32_t rate;
};
constexpr SoftCircleCase kSoftCircleCases[] = {
    {{96, 64}, 0, 100}, {{96, 64}, 5, 100}, {{97, 61}, 0, 100}, {{97, 61}, 5, 100},
    {{97, 61}, 0, 50},  {{1, 1}, 2, 30},    {{2, 3}, 2, 100},   {{5, 9}, 2, 100},
    {{9, 40}, 3, 100},  {{61, 9}, 4, 100},  {{33, 33}, 2, 100}, {{40, 7}, 3, 30},
};

TEST(TransitionReference, SoftCircleFramesMatchThePlainDrawing) {
  for (const SoftCircleCase& c : kSoftCircleCases) {
    testsupport::EffectRate rate{c.rate};
    const Size size = c.size;
    const Picture from = testsupport::Screen(size.w, size.h, OldPixel);
    const Picture to = testsupport::Screen(size.w, size.h, NewPixel);
    VKEffectSequence seq;
    ASSERT_EQ(seq.Init(size.w, size.h), "");
    seq.NewSequence(169, from, to, c.time);
    Picture fast = from, slow = from;
    Picture slowMask = seq.pTm;
    for (int32_t n = 0; n < seq.tMax; ++n) {
      seq.Draw(n, fast);
      SoftCircleReference(seq, n, slowMask, slow);
      SCOPED_TRACE(testing::Message() << size.w << " x " << size.h << " time " << c.time << " rate "
                                      << c.rate << " frame " << n);
      ASSERT_TRUE(SamePixels(fast, slow));
      ASSERT_TRUE(SamePixels(seq.pTm, slowMask));
    }
  }
}

// How late a pattern uncovers the pixel centred at (px, py) on a w by h screen.
using Lateness = double (*)(double px, double py, double w, double h);

struct WipeCase {
  int32_t pattern;
  Lateness lateness;
};

// The place of every pixel in the order the pattern uncovers it, worked out the plain way, and
// frame n showing the new picture where the place lies below n x 65536 / (frames - 1).
Picture WipeReference(const WipeCase& c, const Picture& from, const Picture& to, int64_t n,
                      int64_t frames) {
  const int w = from.Width(), h = from.Height();
  double latest = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) latest = std::max(latest, c.lateness(x + 0.5, y + 0.5, w, h));
  }
  Picture out = from;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double l = c.lateness(x + 0.5, y + 0.5, w, h);
      const auto place = int64_t(uint16_t(std::min(65535.0, l / latest * 65535)));
      if (place < n * 65536 / (frames - 1)) out.SetPixel(x, y, to.Pixel(x, y));
    }
  }
  return out;
}

TEST(TransitionReference, StandardWipeFramesMatchThePlainPlaces) {
  const WipeCase cases[] = {
      {1, [](double px, double, double w, double) { return px / w; }},
      {2, [](double, double py, double, double h) { return py / h; }},
      {119, [](double px, double py, double w, double h) { return std::hypot(px - w / 2, py - h / 2); }},
  };
  constexpr int64_t kFrames = 13;
  // Forward, then jumps back and forth.
  const int32_t frames[] = {0, 1, 2, 5, 12, 3, 11, 0, 7, 6, 12};
  for (const Size& size : kSizes) {
    const Picture from = testsupport::Screen(size.w, size.h, OldPixel);
    const Picture to = testsupport::Screen(size.w, size.h, NewPixel);
    for (const WipeCase& c : cases) {
      WipeSequence wipe;
      ASSERT_EQ(wipe.Make(c.pattern, from, to, int32_t(kFrames)), "");
      for (int32_t n : frames) {
        wipe.Frame = n;
        EXPECT_TRUE(SamePixels(wipe.Image(), WipeReference(c, from, to, n, kFrames)))
            << c.pattern << " on " << size.w << " x " << size.h << " frame " << n;
      }
    }
  }
}

}  // namespace transitionreferencetest
}  // namespace
