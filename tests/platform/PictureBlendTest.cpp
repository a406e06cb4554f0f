// Masked drawing gives the same pixels however wide the rows are and whatever the masks hold:
// every pixel against the blend worked out one channel at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/BlendRows.h"
#include "platform/Picture.h"

namespace {

using platform::Picture;

uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFFu; }
uint32_t Div255(uint32_t v) { return (v + 127) / 255; }

// The source through the coverage of mask level g with the opacity folded in, over d.
uint32_t ExpectedOver(uint32_t s, int g, int opacity, uint32_t d) {
  const uint32_t level = uint32_t(g + ((255 - g) * opacity + 127) / 255);
  const uint32_t coverage = 255 - level;
  const uint32_t alpha = Div255(Channel(s, 24) * coverage);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t shown = Div255(Channel(s, shift) * coverage);
    out |= (shown + Div255(Channel(d, shift) * (255 - alpha))) << shift;
  }
  return out;
}

// A premultiplied pixel: opaque mostly, sometimes partly or wholly transparent.
uint32_t RandomPixel(std::mt19937& rng) {
  const uint32_t pick = rng() % 4;
  const uint32_t alpha = pick == 0 ? rng() % 256 : 255;
  uint32_t p = alpha << 24;
  for (int shift = 0; shift < 24; shift += 8) p |= (rng() % (alpha + 1)) << shift;
  return p;
}

// Mask rows with runs of opaque, clear and soft pixels, so that every short cut is met.
int RandomLevel(std::mt19937& rng, int x) {
  switch ((x / 8 + int(rng() % 2)) % 4) {
    case 0: return 0;
    case 1: return 255;
    default: return int(rng() % 256);
  }
}

class PictureBlend : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { before = platform::LimitBlendWidth(GetParam()); }
  void TearDown() override { platform::LimitBlendWidth(before); }
  int before = 0;
};

// Each vector width the processor has, and none.
TEST_P(PictureBlend, EveryRowWidthAndMaskGivesTheWorkedBlend) {
  std::mt19937 rng(12345);
  for (int width : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 33, 64, 77}) {
    for (int opacity : {0, 1, 90, 254, 255}) {
      for (bool masked : {true, false}) {
        SCOPED_TRACE(testing::Message() << width << " " << opacity << " " << masked);
        const int height = 5;
        Picture source = Picture::Create(width, height, {0, 0, 0});
        Picture target = Picture::Create(width + 3, height, {0, 0, 0});
        Picture mask = Picture::Create(width, height, {0, 0, 0});
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x) {
            source.SetPixel(x, y, RandomPixel(rng));
            const uint32_t g = uint32_t(RandomLevel(rng, x));
            mask.SetPixel(x, y, 0xFF000000u | g * 0x010101u);
          }
          for (int x = 0; x < width + 3; ++x) target.SetPixel(x, y, RandomPixel(rng));
        }
        if (masked) source.SetMask(mask);
        const Picture before = target;
        target.Draw(source, 2, 0, width, height, 0, 0, opacity);
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width + 3; ++x) {
            const uint32_t d = before.Pixel(x, y);
            const int sx = x - 2;
            const uint32_t want = sx < 0 || sx >= width
                                      ? d
                                      : ExpectedOver(source.Pixel(sx, y), source.MaskAt(sx, y),
                                                     opacity, d);
            ASSERT_EQ(target.Pixel(x, y), want) << x << "," << y;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(VectorWidths, PictureBlend, testing::Values(8, 4, 0));

}  // namespace
