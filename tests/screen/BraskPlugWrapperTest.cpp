/*
 * Checks creating, copying, masked drawing and converting of pictures by counting or reading
 * pixels after each call. BPPut copies a source as it is, while BPDraw blends it through the mask
 * that BPSetMask attached, if there is one. The mask works inversely: level 0 draws the source in
 * full and level 255 leaves the target as it was. BPConv applies the mask itself and returns a
 * picture without one, so a mask meant for the converted picture has to be set after the
 * conversion.
 */
#include "screen/BraskPlugWrapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
// Its own names, apart from the other files of a unity build.
namespace braskplugwrappertest {

using platform::Color;
using platform::Picture;
using namespace BraskPlugWrapper;

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
// Pixel values are packed as alpha, red, green, blue, and an opaque pixel has alpha 0xFF.
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

Picture Grey(int w, int h, int level) {
  const auto v = uint8_t(level);
  return BPNew(w, h, {v, v, v});
}

// The number of pixels of the picture that hold the value.
int Count(const Picture& p, uint32_t argb) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) n += p.Pixel(x, y) == argb ? 1 : 0;
  }
  return n;
}

TEST(BraskPlugWrapper, NewFillsWithTheColourAndRefusesEmptySizes) {
  Picture p = BPNew(4, 3, {0x10, 0x20, 0x30});
  ASSERT_EQ(p.Width(), 4);
  ASSERT_EQ(p.Height(), 3);
  EXPECT_EQ(Count(p, 0xFF102030), 12);
  EXPECT_EQ(BPCheck(p, "Layer"), "");
  p.FillRect(1, 1, 1, 1, kWhite);  // drawing into it works at once
  EXPECT_EQ(p.Pixel(1, 1), kOpaqueWhite);

  const int sizes[][2] = {{0, 3}, {3, 0}, {-2, 3}, {3, -2}};
  for (const auto& s : sizes) {
    const Picture none = BPNew(s[0], s[1], kWhite);
    EXPECT_TRUE(none.IsNull());
    // The name passed to BPCheck comes back in the message, so the caller can be told from the
    // error.
    EXPECT_EQ(BPCheck(none, "Layer.AddRect"), "画像メモリ確保失敗(Layer.AddRect)");
  }
}

TEST(BraskPlugWrapper, WholeSourceCopiesDrawOnlyInsideTheTarget) {
  const Picture big = BPNew(5, 5, kWhite);
  struct Case {
    int x, y;
    int inside;  // pixels of the 3 x 3 black target that the 5 x 5 source covers
  };
  // At (2, 1) the source covers column 2 in rows 1 and 2, so 2 pixels. At (-4, -4) only its last
  // pixel lands, on (0, 0). At (3, 0) it starts just past the right edge, and at (0, -5) it ends
  // on row -1.
  const Case cases[] = {{0, 0, 9}, {-1, -1, 9}, {2, 1, 2}, {-4, -4, 1}, {3, 0, 0}, {0, -5, 0}};
  for (const Case& c : cases) {
    Picture put = BPNew(3, 3, kBlack);
    BPPut(put, big, c.x, c.y);
    EXPECT_EQ(Count(put, kOpaqueWhite), c.inside) << c.x << "," << c.y;
    Picture drawn = BPNew(3, 3, kBlack);
    BPDraw(drawn, big, c.x, c.y);
    EXPECT_EQ(Count(drawn, kOpaqueWhite), c.inside) << c.x << "," << c.y;
  }
}

// The compositor passes the part of a layer that lies in the redrawn rectangle.
TEST(BraskPlugWrapper, BlockFormsPassTheirArgumentsUnchanged) {
  Picture layer = BPNew(4, 4, kBlack);
  // One white pixel marks the spot: where it lands shows that the target position, size and source
  // position were not swapped.
  layer.FillRect(2, 1, 1, 1, kWhite);
  Picture put = BPNew(3, 3, kBlack);
  BPPut(put, layer, 1, 2, 2, 1, 1, 1);  // layer (1..2, 1) to (1..2, 2)
  EXPECT_EQ(put.Pixel(2, 2), kOpaqueWhite);
  EXPECT_EQ(Count(put, kOpaqueWhite), 1);
  Picture drawn = BPNew(3, 3, kBlack);
  // The source columns asked for are 2 to 4, but the layer ends at column 3; the count below shows
  // that the column outside adds no white.
  BPDraw(drawn, layer, 0, 0, 3, 3, 2, 1);  // layer (2, 1) to (0, 0)
  EXPECT_EQ(drawn.Pixel(0, 0), kOpaqueWhite);
  EXPECT_EQ(Count(drawn, kOpaqueWhite), 1);
}

TEST(BraskPlugWrapper, DrawThroughAUniformMask) {
  struct Case {
    int level;
    uint32_t white;  // the white source over black
    uint32_t black;  // the black source over white
  };
  // 255 * (255 - g) / 255 and 255 * g / 255, rounded.
  const Case cases[] = {{0, kOpaqueWhite, kOpaqueBlack},
                        {128, 0xFF7F7F7F, 0xFF808080},
                        {255, kOpaqueBlack, kOpaqueWhite}};
  for (const Case& c : cases) {
    Picture white = BPNew(2, 2, kWhite);
    BPSetMask(white, Grey(2, 2, c.level));
    Picture target = BPNew(2, 2, kBlack);
    BPDraw(target, white, 0, 0);
    EXPECT_EQ(Count(target, c.white), 4) << "level " << c.level;

    Picture black = BPNew(2, 2, kBlack);
    BPSetMask(black, Grey(2, 2, c.level));
    // The black source needs a white target, since over black no level would show.
    target = BPNew(2, 2, kWhite);
    BPDraw(target, black, 0, 0);
    EXPECT_EQ(Count(target, c.black), 4) << "level " << c.level;
    // Level 255 tells most here: the draw above left the target white, and the put still turns it
    // black.
    BPPut(target, black, 0, 0);  // the mask plays no part
    EXPECT_EQ(Count(target, kOpaqueBlack), 4);
  }
}

TEST(BraskPlugWrapper, ConvertedPicturesDrawLikePluginPictures) {
  Picture made = BPNew(3, 1, kBlack);
  made.SetPixel(0, 0, 0xFFC86432);
  made.SetPixel(2, 0, kOpaqueWhite);
  // Converted before the mask is set, so that both pictures can then be given the same one.
  Picture converted = BPConv(made);
  ASSERT_EQ(converted.Width(), 3);
  EXPECT_EQ(converted.Pixel(0, 0), 0xFFC86432u);
  EXPECT_FALSE(converted.HasMask());

  Picture mask = Grey(3, 1, 0);
  mask.SetPixel(1, 0, 0xFF808080);
  mask.SetPixel(2, 0, 0xFF404040);
  BPSetMask(made, mask);
  BPSetMask(converted, mask);
  Picture fromMade = BPNew(3, 1, {0, 100, 250});
  Picture fromConverted = fromMade;
  BPDraw(fromMade, made, 0, 0);
  BPDraw(fromConverted, converted, 0, 0);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(fromConverted.Pixel(x, 0), fromMade.Pixel(x, 0)) << x;
  // The white source under mask level 64 gives 255 - 64 = 191 in each channel. The target adds its
  // share of 64 / 255: 100 gives 25 and 250 gives 63, so the sums are 191, 216 and 254.
  EXPECT_EQ(fromMade.Pixel(2, 0), 0xFFBFD8FEu);  // 191 + 0, 191 + 25, 191 + 63
}

TEST(BraskPlugWrapper, ConvertingDrawsThroughTheMaskOverWhite) {
  Picture masked = BPNew(2, 1, kBlack);
  BPSetMask(masked, Grey(2, 1, 128));
  const Picture flat = BPConv(masked);
  EXPECT_EQ(flat.Pixel(1, 0), 0xFF808080u);  // 0 + 255 * 128 / 255
  EXPECT_FALSE(flat.HasMask());
  // A null picture converts to a null picture.
  EXPECT_TRUE(BPConv(Picture()).IsNull());
}

}  // namespace braskplugwrappertest
}  // namespace
