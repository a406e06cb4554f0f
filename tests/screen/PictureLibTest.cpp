#include "screen/PictureLib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/MemoryBlock.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace picturelibtest {

using std::string_literals::operator""s;
using platform::Picture;

// A picture of the pixels given row by row, as opaque or transparent 0xAARRGGBB values.
Picture FromPixels(int w, int h, const std::vector<uint32_t>& argb) {
  Picture p = Picture::Create(w, h, {0, 0, 0});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, argb[size_t(y) * size_t(w) + x]);
  }
  return p;
}

std::vector<uint32_t> PixelsOf(const Picture& p) {
  std::vector<uint32_t> out;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) out.push_back(p.Pixel(x, y));
  }
  return out;
}

std::vector<int> MaskOf(const Picture& p) {
  std::vector<int> out;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) out.push_back(p.MaskAt(x, y));
  }
  return out;
}

// 2 x 3, row by row: (1, 2, 3) (4, 5, 6) / (7, 8, 9) (10, 11, 12) / (13, 14, 15) (16, 17, 18).
const std::string kTinyPpm = "P6\n2 3\n255\n"s +
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12"s;

// Its pixel block, column by column, each pixel as B, G, R, 0: pixel (0, 2) at offset 8,
// pixel (1, 0) at offset 12.
const std::string kTinyBlock =
    "\x03\x02\x01\x00" "\x09\x08\x07\x00" "\x0F\x0E\x0D\x00"s    // column 0, rows 0 to 2
    "\x06\x05\x04\x00" "\x0C\x0B\x0A\x00" "\x12\x11\x10\x00"s;   // column 1

TEST(PictureLib, PixelBlockOfATinyPictureIsColumnByColumn) {
  const MemoryBlock block = PictureLib::PToM(Picture::Load(kTinyPpm));
  EXPECT_EQ(block.Size(), 24u);
  EXPECT_EQ(block.Bytes(), kTinyBlock);
  EXPECT_TRUE(block.LittleEndian);
  EXPECT_FALSE(PictureLib::PToM(Picture()));
}

TEST(PictureLib, PixelBlockBackToAnOpaquePicture) {
  const Picture p = PictureLib::MtoP(MemoryBlock::FromBytes(kTinyBlock), 2, 3);
  EXPECT_EQ(p.Width(), 2);
  EXPECT_EQ(p.Height(), 3);
  EXPECT_FALSE(p.HasMask());
  const std::vector<uint32_t> pixels{0xFF010203, 0xFF040506, 0xFF070809,
                                     0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112};
  EXPECT_EQ(PixelsOf(p), pixels);
  EXPECT_EQ(PictureLib::PToM(p).Bytes(), kTinyBlock);
  // Bytes past w x h x 4 are not part of the picture.
  const MemoryBlock longer = MemoryBlock::FromBytes(kTinyBlock + "\xAA\xBB\xCC\xDD"s);
  EXPECT_EQ(PixelsOf(PictureLib::MtoP(longer, 2, 3)), pixels);
}

TEST(PictureLib, BlockTooShortOrSizeSenselessMakesNoPicture) {
  struct Case {
    std::string block;
    int32_t w, h;
  };
  const Case cases[] = {
      {kTinyBlock.substr(0, 23), 2, 3},  {kTinyBlock, 3, 3},  {kTinyBlock, 0, 3},
      {kTinyBlock, 2, -1},               {"", 1, 1},          {kTinyBlock, 0x7FFFFFFF, 0x7FFFFFFF},
      {kTinyBlock, 0x40000000, 4},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PictureLib::MtoP(MemoryBlock::FromBytes(c.block), c.w, c.h).IsNull())
        << c.block.size() << " bytes, " << c.w << " x " << c.h;
  }
}

TEST(PictureLib, ResizeFitsWithinTheBoxWithoutEnlarging) {
  struct Case {
    int width, height;  // of the picture
    int32_t w, h;       // the box
    int outW, outH;     // 0 x 0: no picture
  };
  const Case cases[] = {
      {800, 600, 160, 160, 160, 120}, {600, 800, 160, 160, 120, 160},
      {800, 600, 2000, 2000, 800, 600}, {800, 600, 800, 600, 800, 600},
      {800, 600, 0, 160, 0, 0},       {800, 600, 160, -1, 0, 0},
      {49, 98, 1, 10, 1, 2},          // 49 x (1 / 49) in doubles falls short of 1
      {1000, 1, 10, 10, 0, 0},        // the height would shrink to 0
  };
  for (const Case& c : cases) {
    const Picture pic = Picture::Create(c.width, c.height, {0x33, 0x66, 0x99});
    const Picture p = PictureLib::PictResize(pic, c.w, c.h);
    EXPECT_EQ(p.Width(), c.outW) << c.width << " x " << c.height << " in " << c.w << " x " << c.h;
    EXPECT_EQ(p.Height(), c.outH) << c.width << " x " << c.height << " in " << c.w << " x " << c.h;
  }
  EXPECT_TRUE(PictureLib::PictResize(Picture(), 100, 100).IsNull());
}

TEST(PictureLib, ResizeKeepsColoursAndShowsBlackThroughTransparency) {
  const Picture uniform = PictureLib::PictResize(Picture::Create(800, 600, {0x33, 0x66, 0x99}),
                                                 160, 160);
  EXPECT_EQ(PixelsOf(uniform), std::vector<uint32_t>(160 * 120, 0xFF336699));
  // A white picture under a transparent mask, and one of transparent pixels.
  Picture masked = Picture::Create(8, 4, {255, 255, 255});
  masked.SetMask(Picture(), 255);
  const Picture clear = FromPixels(2, 2, std::vector<uint32_t>(4, 0));
  for (const Picture& p : {PictureLib::PictResize(masked, 4, 4), PictureLib::PictResize(clear, 1, 1)}) {
    EXPECT_EQ(PixelsOf(p), std::vector<uint32_t>(size_t(p.Width() * p.Height()), 0xFF000000));
    EXPECT_FALSE(p.HasMask());
  }
}

// A JPEG stream laid out by hand: start of image, the segments given and a short scan.
const std::string kSoi = "\xFF\xD8"s;
const std::string kApp0 = "\xFF\xE0\x00\x10" "JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"s;
const std::string kExif = "\xFF\xE1\x00\x0C" "Exif\x00\x00" "MM\x00\x2A"s;
const std::string kComment = "\xFF\xFE\x00\x05" "hi!"s;
const std::string kTables = "\xFF\xDB\x00\x04\x01\x02"s;
const std::string kScan = "\xFF\xDA\x00\x04\x01\x02" "\x12\x34\xFF\x00\x56\xFF\xE1\x00" "\xFF\xD9"s;

// A segment of the marker with a 2-byte body.
std::string Segment(uint8_t marker) { return "\xFF"s + char(marker) + "\x00\x04\xAB\xCD"s; }

TEST(JpgClean, DropsExifAndCommentKeepsApp0TablesAndTheScan) {
  EXPECT_EQ(PictureLib::JpgClean(kSoi + kApp0 + kExif + kComment + kTables + kScan),
            kSoi + kApp0 + kTables + kScan);
}

TEST(JpgClean, WhichMarkersGoAndWhichStay) {
  struct Case {
    uint8_t marker;
    bool dropped;
  };
  const Case cases[] = {{0xE1, true},  {0xE2, true},  {0xED, true},  {0xEF, true},
                        {0xFE, true},  {0xFF, true},  {0xE0, false}, {0xDB, false},
                        {0xC0, false}, {0xC4, false}, {0xDD, false}, {0x00, false}};
  const std::string kept = kSoi + kApp0 + kScan;
  for (const Case& c : cases) {
    const std::string with = kSoi + Segment(c.marker) + kApp0 + kScan;
    EXPECT_EQ(PictureLib::JpgClean(with), c.dropped ? kept : with) << int(c.marker);
  }
}

// The Adobe segment tells a decoder whether the components are RGB, YCbCr, CMYK or YCCK and
// whether the inks are inverted: without it a CMYK picture changes colour. Any other APP14
// goes like the rest.
TEST(JpgClean, AnAdobeSegmentStays) {
  const std::string adobe = "\xFF\xEE\x00\x0E" "Adobe\x00\x64\x00\x00\x00\x00\x02"s;
  const std::string others[] = {Segment(0xEE), "\xFF\xEE\x00\x06" "Adob"s,
                                "\xFF\xEE\x00\x07" "adobe"s};
  for (const std::string& other : others) {
    const std::string with = kSoi + adobe + kExif + other + kTables + kScan;
    EXPECT_EQ(PictureLib::JpgClean(with), kSoi + adobe + kTables + kScan) << other;
  }
}

TEST(JpgClean, WhatCannotBeWalkedOrComesOutTooShortIsRefused) {
  const std::string refused[] = {
      "",
      "\x12\x34"s + kApp0 + kScan,                        // no marker at the start
      kSoi + kApp0 + "\x00\x00"s + kScan,                 // a word below 0xFF00 between segments
      kSoi + kExif + kComment + "\xFF\xD9"s,             // 4 bytes are left
      kSoi + "\xFF\xDB\x00\x0A"s + std::string(8, 'q') + "\xFF\xD9"s,   // 16 bytes exactly
      kSoi + kApp0 + "\xFF\xDB\x00\x40\x01\x02"s + kScan.substr(0, 4),  // past the end
      kSoi + kApp0 + "\xFF\xDB\x00"s,                    // length word cut
      kSoi + kApp0 + "\xFF"s,                            // marker cut
      kSoi + "\xFF\xDB\x00\x00"s + kApp0 + kScan,        // length 0: the walk lands on 00 00
  };
  for (const std::string& data : refused) EXPECT_EQ(PictureLib::JpgClean(data), "") << data;
  const std::string seventeen = kSoi + "\xFF\xDB\x00\x0B"s + std::string(9, 'q') + "\xFF\xD9"s;
  EXPECT_EQ(PictureLib::JpgClean(seventeen), seventeen);
}

// A JPEG that the platform's encoder writes, 16 x 8 with a gradient.
std::string PlatformJpeg() {
  std::vector<uint32_t> argb;
  for (uint32_t y = 0; y < 8; ++y) {
    for (uint32_t x = 0; x < 16; ++x) argb.push_back(0xFF000000 | x << 20 | y << 13 | 0x40);
  }
  return platform::PictureTools::Encode(FromPixels(16, 8, argb), "JPEG");
}

// The encoder's file with an EXIF segment and a comment put right after its start of image.
std::string WithExif(const std::string& jpeg) {
  const std::string exif = "\xFF\xE1\x00\x16" "Exif\x00\x00" "MM\x00\x2A\x00\x00\x00\x08"s +
                           std::string(6, '\0');
  return jpeg.substr(0, 2) + exif + kComment + jpeg.substr(2);
}

TEST(JpgClean, RealJpegLosesItsExifAndStillDecodes) {
  const std::string jpeg = PlatformJpeg();
  ASSERT_EQ(jpeg.substr(0, 4), "\xFF\xD8\xFF\xE0"s);
  EXPECT_EQ(PictureLib::JpgClean(jpeg), jpeg);
  const std::string cleaned = PictureLib::JpgClean(WithExif(jpeg));
  EXPECT_EQ(cleaned, jpeg);
  const Picture p = Picture::Load(cleaned);
  EXPECT_EQ(p.Width(), 16);
  EXPECT_EQ(p.Height(), 8);
}

TEST(JpgClean, TruncatedAtEveryLengthGivesAPrefixOfTheCleanFileOrNothing) {
  const std::string jpeg = PlatformJpeg();
  const std::string spliced = WithExif(jpeg);
  const size_t removed = spliced.size() - jpeg.size();
  const size_t scan = spliced.rfind("\xFF\xDA"s);
  ASSERT_NE(scan, std::string::npos);
  for (size_t n = 0; n <= spliced.size(); ++n) {
    const std::string cleaned = PictureLib::JpgClean(spliced.substr(0, n));
    if (n >= scan + 2) {
      EXPECT_EQ(cleaned, jpeg.substr(0, n - removed)) << n;
    } else {
      EXPECT_TRUE(jpeg.starts_with(cleaned)) << n;
    }
  }
}

TEST(PictureLib, OpacityLightensTheMaskTowardWhite) {
  // Three opaque colours and a transparent pixel, which comes out white; mask levels 0, 100,
  // 200 and 255.
  const Picture raw = FromPixels(4, 1, {0xFF102030, 0xFF405060, 0xFF7F8081, 0x00000000});
  const Picture mask = FromPixels(4, 1, {0xFF000000, 0xFF646464, 0xFFC8C8C8, 0xFFFFFFFF});
  const std::vector<uint32_t> pixels{0xFF102030, 0xFF405060, 0xFF7F8081, 0xFFFFFFFF};
  struct Case {
    int32_t opacity;
    bool withMask;
    bool hasMask;
    std::vector<int> levels;
  };
  const Case cases[] = {
      {0, true, true, {0, 100, 200, 255}},
      {128, true, true, {128, 178, 228, 255}},  // 100 + 155 x 128 / 255 = 177.8
      {255, true, true, {255, 255, 255, 255}},
      {300, true, true, {255, 255, 255, 255}},
      {0, false, false, {0, 0, 0, 0}},
      {-9, false, false, {0, 0, 0, 0}},
      {128, false, true, {128, 128, 128, 128}},
      {1, false, true, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const Picture p = PictureLib::PictOpacity(c.opacity, raw, c.withMask ? mask : Picture());
    EXPECT_EQ(PixelsOf(p), pixels) << c.opacity << " " << c.withMask;
    EXPECT_EQ(p.HasMask(), c.hasMask) << c.opacity << " " << c.withMask;
    EXPECT_EQ(MaskOf(p), c.levels) << c.opacity << " " << c.withMask;
  }
  EXPECT_FALSE(raw.HasMask());
}

TEST(PictureLib, OpacityMaskSmallerThanThePictureLeavesTheRestTransparent) {
  const Picture raw = Picture::Create(3, 2, {0, 0, 255});
  const Picture mask = Picture::Create(2, 1, {0, 0, 0});
  EXPECT_EQ(MaskOf(PictureLib::PictOpacity(0, raw, mask)),
            (std::vector<int>{0, 0, 255, 255, 255, 255}));
  EXPECT_TRUE(PictureLib::PictOpacity(10, Picture(), mask).IsNull());
}

TEST(PictureLib, GrayColOfLevels) {
  const std::pair<int32_t, uint8_t> cases[] = {{0, 0}, {1, 1}, {128, 128}, {255, 255},
                                               {-1, 0}, {256, 255}, {1000, 255}};
  for (const auto& [n, v] : cases) EXPECT_EQ(PictureLib::GrayCol(n), (platform::Color{v, v, v})) << n;
}

}  // namespace picturelibtest
}  // namespace
