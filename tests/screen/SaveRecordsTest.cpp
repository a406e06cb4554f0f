// The screen's records in a save, byte for byte: the animation and scroll state records, a
// layer's position and layer records, the message windows' block, the menu buttons'
// visibility, and the descriptions of a fresh layer and window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/RecordBlock.h"
#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"
#include "platform/Clock.h"
#include "screen/ControlMgr.h"
#include "screen/LpAnimation.h"
#include "screen/LpScroll.h"
#include "screen/ObjCursor.h"
#include "screen/ObjLayer.h"
#include "screen/ObjTxtLayer.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "support/NamesOfOneFile.h"
#include "support/ScreenFixture.h"

namespace {

using namespace testsupport;

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += char(uint8_t(v));
  return out;
}

std::string PayloadOf(std::string_view container) {
  return std::string(EncodingLib::EnLoad(container).Bytes());
}

std::string Wrapped(std::string_view payload) {
  return EncodingLib::EnSave(MemoryBlock::FromBytes(payload));
}

TEST(SaveRecords, AnimationRecordHoldsItsThirteenBytes) {
  LpAnimation a;
  a.fTime = 100;
  a.Looping = true;
  a.iMx = 3;
  a.NextRate = 50;
  a.Reverse = true;
  a.Ena = true;
  a.EnaVoice = false;
  a.VoiceSync = true;
  a.Idx = 2;
  a.Steps = -1;
  const std::string record = a.StEncode();
  EXPECT_EQ(record, Bytes({0, 0, 100, 0, 1, 3, 0, 50, 0, 1, 1, 0, 1}));

  LpAnimation back;
  back.StDecode(record + std::string(3, '\0'));  // as the layer's 16-byte slot hands it over
  EXPECT_EQ(back.StEncode(), record);
  EXPECT_EQ(back.Idx, 0) << "the place in the cycle is not kept";
  EXPECT_EQ(back.Steps, 0);
  EXPECT_EQ(back.CountLast, -1);
}

TEST(SaveRecords, AnimationNumbersComeBackAsTheirLowBitsUnsigned) {
  LpAnimation a;
  a.iMx = -1;
  a.fTime = 70000;
  LpAnimation back;
  back.StDecode(a.StEncode());
  EXPECT_EQ(back.iMx, 65535);
  EXPECT_EQ(back.fTime, 70000 - 65536);
  // A short record reads as if padded with zeros.
  back.StDecode(Bytes({0, 0, 10, 0, 1}));
  EXPECT_EQ(back.fTime, 10);
  EXPECT_TRUE(back.Looping);
  EXPECT_EQ(back.iMx, 0);
  EXPECT_FALSE(back.Ena);
}

TEST(SaveRecords, ScrollRecordHoldsItsSixteenBytesSigned) {
  LpScroll s;
  s.fTime = 30;
  s.Looping = true;
  s.iMx = 2;
  s.OrgLeft = -20;
  s.OrgTop = 300;
  s.Ena = true;
  s.ScrX = -3;
  s.ScrY = 4;
  s.Idx = 1;
  s.LastX = 9;
  const std::string record = s.StEncode();
  EXPECT_EQ(record, Bytes({0, 0, 30, 0, 1, 2, 0, 0xEC, 0xFF, 0x2C, 0x01, 1, 0xFD, 0xFF, 4, 0}));
  LpScroll back;
  back.StDecode(record + "extra");
  EXPECT_EQ(back.OrgLeft, -20);
  EXPECT_EQ(back.ScrX, -3);
  EXPECT_EQ(back.StEncode(), record);
  EXPECT_EQ(back.Idx, 0) << "the step count starts again";
  EXPECT_EQ(back.LastX, 0);
}

TEST(SaveRecords, ProfilesOfAnimationAndScroll) {
  LpAnimation a;
  a.Ena = true;
  a.fTime = 40;
  EXPECT_EQ(a.Profile(),
            "Anim = True\nA.Frame = 0\nA.ft = 40\nA.Looping = False\nA.Rate = 0\n"
            "A.Reverse = False\nA.VSync = False\n");
  LpScroll s;
  s.ScrX = -2;
  s.iMx = 5;
  EXPECT_EQ(s.Profile(),
            "Scroll = False\nS.Frame = 0\nS.ft = 0\nS.Looping = False\nS.X = -2\nS.Y = 0\n"
            "S.MaxFrame = 5\n");
}

class ScreenSaveRecordsTest : public ScreenFixture {};

// Clears the layer and restores it from its position and layer records, as a load does.
void RestoreLayer(ObjLayer& layer, const std::string& sp, const std::string& record) {
  layer.mClear();
  ASSERT_EQ(layer.SaveDecSp(sp), "");
  ASSERT_EQ(layer.SaveDecode(record), "");
}

TEST_F(ScreenSaveRecordsTest, PositionRecordIsSixteenBytesInATwentyFourByteContainer) {
  ObjLayer& layer = screen.Lay[4];
  layer.pVis = false;
  layer.Pos.Align = 32;
  layer.Pos.vAlign = -1;
  layer.Pos.Left = -20;
  layer.Pos.Top = 7;
  layer.Scale = 1.0;
  layer.pTrs = true;
  layer.Img.Opa = 200;
  const std::string record = layer.SaveEncSp();
  EXPECT_EQ(record.size(), 24u);
  EXPECT_EQ(PayloadOf(record),
            Bytes({0, 0, 32, 0, 0xFF, 0xFF, 0xEC, 0xFF, 7, 0, 0xE8, 0x03, 1, 200, 0, 0}));

  ObjLayer& other = screen.Lay[5];
  ASSERT_EQ(other.SaveDecSp(record), "");
  EXPECT_EQ(other.Pos.Left, -20);
  EXPECT_EQ(other.Pos.vAlign, -1);
  EXPECT_DOUBLE_EQ(other.Scale, 1.0);
  EXPECT_FALSE(other.pVis);
  EXPECT_EQ(other.Img.Opa, 200);
  EXPECT_EQ(other.SaveEncSp(), record);
}

TEST_F(ScreenSaveRecordsTest, AnEmptyLayerRecordIsOneHundredAndTenBytes) {
  ObjLayer& layer = screen.Lay[9];
  const std::string record = layer.SaveEncode();
  ASSERT_EQ(record.size(), 118u);
  const MemoryBlock p = MemoryBlock::FromBytes(PayloadOf(record));
  ASSERT_EQ(p.Size(), 110u);
  const int heads[][2] = {{0, 110}, {2, 0}, {4, 39}, {6, 78}, {8, 94},
                          {10, 110}, {12, 110}, {14, 110}};
  for (const auto& h : heads) EXPECT_EQ(p.UInt16Value(size_t(h[0])), h[1]) << "offset " << h[0];
  EXPECT_EQ(p.StringValue(78, 16), layer.An.StEncode() + std::string(3, '\0'));
  EXPECT_EQ(p.StringValue(94, 16), layer.Ar.StEncode());
  EXPECT_EQ(p.StringValue(16, 29), std::string(29, '\0')) << "no box";
  EXPECT_EQ(p.StringValue(72, 6), std::string(6, '\0'));
}

// Behind the box's shape the reserved section keeps where the animation and the scroll stand:
// a 1, the frame on show, the animation's next and last shown frames and its direction, the
// microseconds since its last step, the scroll's steps and the microseconds since its step.
// A clock that never ran is kept as the longest time, after which a step is due at once.
TEST_F(ScreenSaveRecordsTest, LayerRecordKeepsTheMotionBehindTheBoxShape) {
  Picture("red.ppm", Plain(4, 3, kRed));
  ObjLayer& layer = screen.Lay[9];
  for (int32_t k = 0; k < 3; ++k) ASSERT_EQ(layer.mLoad(k, "red.ppm"), "");
  platform::TestClock::Set(1e9);
  layer.Img.Idx = 2;
  layer.An.Idx = 1;
  layer.An.CountLast = 2;
  layer.An.Steps = -1;
  layer.An.LastSec = 1e9 - 1234.5;  // a part of a microsecond counts as a whole one
  layer.Ar.Idx = 70000;
  const MemoryBlock p = MemoryBlock::FromBytes(PayloadOf(layer.SaveEncode()));
  platform::TestClock::Release();
  EXPECT_EQ(p.UInt8Value(45), 1);
  const struct {
    size_t at;
    int64_t value;
  } fields[] = {{46, 2}, {50, 1}, {54, 2}, {60, 1235}, {64, 70000}, {68, 65535001}};
  for (const auto& f : fields) EXPECT_EQ(p.Int32Value(f.at), f.value) << "offset " << f.at;
  EXPECT_EQ(p.Int16Value(58), -1);
  EXPECT_EQ(p.StringValue(72, 6), std::string(6, '\0'));
}

TEST_F(ScreenSaveRecordsTest, LayerRecordKeepsFramesTextAnimationAndScroll) {
  Picture("red.ppm", Plain(4, 3, kRed));
  Picture("sheet.ppm", Plain(6, 3, kBlue));
  ObjLayer& layer = screen.Lay[3];
  layer.pTrs = false;
  ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
  ASSERT_EQ(layer.mLoad(1, "sheet.ppm"), "");
  EXPECT_EQ(layer.Img.SaveEncFiles(), "n:red.ppm\x1e\x1en:sheet.ppm\x1e");
  TextRenderingLib::TSeqApd(layer.tSeq, layer.CSS, "森");
  layer.An.fTime = 120;
  layer.An.Ena = true;
  layer.Ar.ScrX = 5;
  layer.Scale = 0.5;
  const std::string sp = layer.SaveEncSp();
  const std::string record = layer.SaveEncode();

  ObjLayer& back = screen.Lay[8];
  back.mClear();
  ASSERT_EQ(back.SaveDecSp(sp), "");
  ASSERT_EQ(back.SaveDecode(record), "");
  EXPECT_EQ(back.Img.iMax(), 1);
  EXPECT_EQ(back.Img.Width(), 4);
  EXPECT_EQ(back.Img.Pct[1].pRaw.Width(), 6);
  EXPECT_EQ(back.Img.Idx, 0);
  EXPECT_EQ(back.tSeq.Char.size(), 1u);
  EXPECT_TRUE(back.An.Ena);
  EXPECT_EQ(back.An.fTime, 120);
  EXPECT_EQ(back.Ar.ScrX, 5);
  EXPECT_DOUBLE_EQ(back.Scale, 0.5) << "reloading the frames does not lose the scale";
  EXPECT_EQ(back.SaveEncode(), record);

  // The mask mode that the position record restores decides whether a sheet is split.
  ObjLayer& masked = screen.Lay[4];
  ASSERT_EQ(masked.mLoad(0, "sheet.ppm"), "");
  ASSERT_EQ(back.SaveDecSp(masked.SaveEncSp()), "");
  ASSERT_EQ(back.SaveDecode(masked.SaveEncode()), "");
  EXPECT_EQ(back.Img.Width(), 3);
  EXPECT_EQ(back.Img.SaveEncFiles(), "m:sheet.ppm\x1em:sheet.ppm");
}

// A box's entry names only its colour; its width, height, mask flag and mask grey sit at the
// start of the reserved section. A record without them, as older saves hold it, restores the
// layer without the box, and a following picture entry becomes its frame 0.
TEST_F(ScreenSaveRecordsTest, LayerRecordKeepsABoxShapeInItsReservedSection) {
  Picture("red.ppm", Plain(4, 3, kRed));
  ObjLayer& layer = screen.Lay[6];
  layer.mOpac(40);
  layer.mNewRect(300, 2);
  layer.mOpac(0);
  layer.mFill(kBlue);
  ASSERT_EQ(layer.mLoad(1, "red.ppm"), "");
  const std::string sp = layer.SaveEncSp();
  const std::string record = layer.SaveEncode();
  MemoryBlock p = MemoryBlock::FromBytes(PayloadOf(record));
  EXPECT_EQ(p.StringValue(39, 6), Bytes({0x2C, 0x01, 2, 0, 1, 40}));
  EXPECT_EQ(p.StringValue(16, 23), std::string(23, '\0'));

  ObjLayer& back = screen.Lay[7];
  ASSERT_NO_FATAL_FAILURE(RestoreLayer(back, sp, record));
  ASSERT_EQ(back.Img.iMax(), 1);
  EXPECT_EQ(back.Img.Width(), 300);
  EXPECT_EQ(back.Img.Height(), 2);
  EXPECT_EQ(back.Img.Pct[0].pRaw.Pixel(299, 1), layer.Img.Pct[0].pRaw.Pixel(299, 1));
  EXPECT_EQ(back.Img.Pct[0].pAch.Pixel(0, 0), layer.Img.Pct[0].pAch.Pixel(0, 0));
  EXPECT_EQ(back.SaveEncode(), record);

  p.SetString(39, std::string(6, '\0'));
  ASSERT_NO_FATAL_FAILURE(RestoreLayer(back, sp, Wrapped(p.Bytes())));
  EXPECT_EQ(back.Img.iMax(), 0);
  EXPECT_EQ(back.Img.Width(), 2) << "the sheet's left half";
  EXPECT_EQ(back.Img.SaveEncFiles(), "m:red.ppm\x1em:red.ppm");

  // The background's frame is always there to refill: it keeps no shape.
  EXPECT_EQ(EncodingLib::EnLoad(screen.Lay[0].SaveEncode()).StringValue(39, 6),
            std::string(6, '\0'));
}

// The program never makes a box past its bound, so a saved shape past it is damage: the
// whole-save check refuses it before a load lets go of the scene, and decoding the record
// makes no picture. Shapes within the bound stay whole (they are not made here).
TEST_F(ScreenSaveRecordsTest, ABoxShapePastTheBoundIsDamage) {
  Picture("red.ppm", Plain(4, 3, kRed));
  ObjLayer& layer = screen.Lay[6];
  layer.mNewRect(30, 2);
  const std::string record = layer.SaveEncode();
  std::string section;
  ASSERT_EQ(screen.SaveEncode(section), "");
  const size_t recordAt = section.find(record);
  ASSERT_NE(recordAt, std::string::npos);
  ASSERT_TRUE(ScreenMgr::SavedLayersAreWhole(section));

  const MemoryBlock good = MemoryBlock::FromBytes(PayloadOf(record));
  struct Case {
    uint16_t w, h;
    bool whole;
  };
  const Case cases[] = {{4096, 4096, true},  {65535, 256, true},   {4097, 4096, false},
                        {65535, 257, false}, {9252, 9252, false},  {65535, 65535, false}};
  ObjLayer& shown = screen.Lay[3];
  ASSERT_EQ(shown.mLoad(0, "red.ppm"), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    MemoryBlock p = good;
    p.SetUInt16(39, c.w);
    p.SetUInt16(41, c.h);
    const std::string bad = Wrapped(p.Bytes());
    ASSERT_EQ(bad.size(), record.size());
    EXPECT_EQ(ObjLayer::SavedRecordIsWhole(bad), c.whole);
    std::string damaged = section;
    damaged.replace(recordAt, bad.size(), bad);
    EXPECT_EQ(ScreenMgr::SavedLayersAreWhole(damaged), c.whole);
    if (c.whole) continue;
    EXPECT_EQ(screen.SaveDecode(damaged), RecordBlock::kDamaged);
    EXPECT_EQ(shown.Img.iMax(), 0) << "the scene stands";
    EXPECT_EQ(shown.Img.Pct[0].fRaw, "m:red.ppm");
    ObjLayer& back = screen.Lay[7];
    back.mClear();
    EXPECT_EQ(back.SaveDecode(bad), RecordBlock::kDamaged);
    EXPECT_EQ(back.Img.iMax(), -1);
  }
}

// A save that lists one picture for many frames of a layer decodes it once on load, over a
// scene that does not show it: the frames share its pixels, which are those of the file.
TEST_F(ScreenSaveRecordsTest, FramesThatRepeatAPictureShareItAfterALoad) {
  Picture("sheet.ppm", Ppm(6, 3, [](int x, int y) {
            if (x < 3) return x == y ? kRed : kBlue;
            return x == 4 ? kWhite : kBlack;
          }));
  ObjLayer& layer = screen.Lay[3];
  for (int i = 0; i < 200; ++i) ASSERT_EQ(layer.mLoad(i == 0 ? 0 : 1, "sheet.ppm"), "");
  const std::string sp = layer.SaveEncSp();
  const std::string record = layer.SaveEncode();
  layer.mClear();

  ObjLayer& back = screen.Lay[8];
  ASSERT_NO_FATAL_FAILURE(RestoreLayer(back, sp, record));
  ASSERT_EQ(back.Img.iMax(), 199);
  const PictureEx& first = back.Img.Pct[0];
  for (const PictureEx& frame : back.Img.Pct) {
    ASSERT_EQ(frame.fRaw, "m:sheet.ppm");
    ASSERT_EQ(frame.pRaw.Bits(), first.pRaw.Bits());
    ASSERT_EQ(frame.pAch.Bits(), first.pAch.Bits());
    ASSERT_EQ(frame.pAll.Bits(), first.pAll.Bits());
  }
  EXPECT_EQ(first.pRaw.Pixel(1, 1), Argb(kRed));
  EXPECT_EQ(first.pRaw.Pixel(2, 1), Argb(kBlue));
  EXPECT_EQ(first.pAll.MaskAt(1, 0), 255);
  EXPECT_EQ(first.pAll.MaskAt(0, 0), 0);
  EXPECT_EQ(back.SaveEncode(), record);
}

// A save whose frames spell one picture many ways, over a scene that does not show it,
// decodes it once: the frames of both layers share its pixels, and each keeps its name.
TEST_F(ScreenSaveRecordsTest, FramesThatSpellAPictureManyWaysShareItAfterALoad) {
  Picture("sheet.ppm", Ppm(6, 3, [](int x, int y) { return x < 3 ? kRed : (y ? kWhite : kBlack); }));
  LinkNamesOfOneFile(dir.Path() / "data", "sheet.ppm");
  const std::vector<std::string> names = NamesOfOneFile("sheet.ppm");
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(screen.Lay[3].mLoad(i == 0 ? 0 : 1, names[i]), "");
  }
  ASSERT_EQ(screen.Lay[5].mLoad(0, names[4]), "");
  const std::string record = screen.Lay[3].SaveEncode();
  std::string section;
  ASSERT_EQ(screen.SaveEncode(section), "");
  screen.Lay[3].mClear();
  screen.Lay[5].mClear();

  ASSERT_EQ(screen.SaveDecode(section), "");
  const std::vector<PictureEx>& f = screen.Lay[3].Img.Pct;
  ASSERT_EQ(f.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(f[i].fRaw, "m:" + names[i]);
    EXPECT_EQ(f[i].pRaw.Bits(), f[0].pRaw.Bits());
    EXPECT_EQ(f[i].pAll.Bits(), f[0].pAll.Bits());
  }
  const ObjLayer& other = screen.Lay[5];
  EXPECT_EQ(other.Img.Pct[0].pAll.Bits(), f[0].pAll.Bits()) << "another layer too";
  EXPECT_EQ(f[0].pAll.Pixel(1, 1), Argb(kRed));
  EXPECT_EQ(screen.Lay[3].SaveEncode(), record);
}

// On a screen of more pixels than 4096 x 4096, a box as large as the screen is made, saved
// and loaded back; a saved box past the screen stays damage.
TEST_F(ScreenSaveRecordsTest, ABoxTheSizeOfALargeScreenSavesAndLoads) {
  screen.Width = 2049;
  screen.Height = 8192;
  ObjLayer& layer = screen.Lay[6];
  layer.pTrs = false;
  layer.mNewRect(2049, 8192);
  ASSERT_EQ(layer.Img.Width(), 2049);
  const std::string sp = layer.SaveEncSp();
  const std::string record = layer.SaveEncode();
  layer.mClear();
  EXPECT_TRUE(ObjLayer::SavedRecordIsWhole(record));
  ASSERT_NO_FATAL_FAILURE(RestoreLayer(layer, sp, record));
  ASSERT_EQ(layer.Img.iMax(), 0);
  EXPECT_EQ(layer.Img.Width(), 2049);
  EXPECT_EQ(layer.Img.Height(), 8192);
  layer.mClear();

  MemoryBlock p = MemoryBlock::FromBytes(PayloadOf(record));
  p.SetUInt16(39, 2050);
  EXPECT_FALSE(ObjLayer::SavedRecordIsWhole(Wrapped(p.Bytes())));
  screen.Width = kWidth;
  screen.Height = kHeight;
  EXPECT_FALSE(ObjLayer::SavedRecordIsWhole(record)) << "on a small screen the box bound holds";
}

// The program never draws a message-window frame past the pixel bound, so a saved one is
// damage: the whole-save check refuses it before a load lets go of the scene. Frames within
// the bound, and pictures, stay whole.
TEST_F(ScreenSaveRecordsTest, ADrawnWindowFramePastTheBoundIsDamage) {
  ObjTxtLayer& body = screen.LT[0];
  body.EzBGFile = "f:10,8";
  ASSERT_EQ(body.mNew(), "");
  std::string good;
  ASSERT_EQ(screen.SaveEncodeMes(good), "");
  ASSERT_TRUE(ScreenMgr::SavedMessagesAreWhole(good));
  struct Case {
    const char* frame;
    size_t window;
    bool whole;
  };
  const Case cases[] = {{"f:16000,16000", 0, false}, {"f:60000,60000", 0, false},
                        {"f:8000,4000", 1, false},   {"x:4097,4096", 1, false},
                        {"f:4096,4096", 0, true},    {"frame.png", 1, true},
                        {"f:99999,1", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ObjTxtLayer& window = screen.LT[c.window];
    const std::string kept = window.EzBGFile;
    window.EzBGFile = c.frame;
    std::string section;
    ASSERT_EQ(screen.SaveEncodeMes(section), "");
    window.EzBGFile = kept;
    EXPECT_EQ(ScreenMgr::SavedMessagesAreWhole(section), c.whole);
    if (c.whole) continue;
    body.Left = 7;
    EXPECT_EQ(screen.SaveDecodeMes(section), RecordBlock::kDamaged);
    EXPECT_EQ(body.EzBGFile, "f:10,8") << "the scene stands";
    EXPECT_EQ(body.Width(), 10);
    EXPECT_EQ(body.Left, 7);
  }
}

// The boxes of one save together keep to a few times the box bound: the whole-save check
// refuses more, each box within its own bound, before a load lets go of the scene. Sixteen
// boxes of a quarter of the bound reach the sum exactly and stay whole (they are not made);
// four of the largest with twelve small ones pass it.
TEST_F(ScreenSaveRecordsTest, BoxesPastTheirBoundTogetherAreDamage) {
  ObjLayer& shown = screen.Lay[30];
  Picture("red.ppm", Plain(4, 3, kRed));
  ASSERT_EQ(shown.mLoad(0, "red.ppm"), "");
  for (int n = 1; n <= 16; ++n) screen.Lay[size_t(n)].mNewRect(30, 2);
  const std::string record = screen.Lay[1].SaveEncode();
  std::string section;
  ASSERT_EQ(screen.SaveEncode(section), "");
  ASSERT_TRUE(ScreenMgr::SavedLayersAreWhole(section));
  ASSERT_EQ(ObjLayer::BoxPixels(), 4096 * 4096);
  ASSERT_EQ(ObjLayer::kSavedBoxesFactor, 4);
  struct Case {
    int boxes;
    uint16_t side;
    bool whole;
  };
  const Case cases[] = {{3, 4096, true},   {4, 4096, false}, {16, 4096, false},
                        {16, 2048, true}, {16, 2049, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.boxes) + " of " + std::to_string(c.side));
    MemoryBlock p = MemoryBlock::FromBytes(PayloadOf(record));
    p.SetUInt16(39, c.side);
    p.SetUInt16(41, c.side);
    const std::string large = Wrapped(p.Bytes());
    ASSERT_EQ(large.size(), record.size());
    ASSERT_TRUE(ObjLayer::SavedRecordIsWhole(large)) << "each box within its own bound";
    std::string forged = section;
    size_t at = 0;
    for (int n = 0; n < c.boxes; ++n) {
      at = forged.find(record, at);
      ASSERT_NE(at, std::string::npos);
      forged.replace(at, large.size(), large);
    }
    EXPECT_EQ(ScreenMgr::SavedLayersAreWhole(forged), c.whole);
    if (c.whole) continue;
    EXPECT_EQ(screen.SaveDecode(forged), RecordBlock::kDamaged);
    EXPECT_EQ(shown.Img.Pct[0].fRaw, "m:red.ppm") << "the scene stands";
    EXPECT_EQ(screen.Lay[16].Img.Width(), 30);
  }
}

// A cursor sheet is cut into 1 to 1,024 frames, each at least one row high, from a sheet of
// at least two columns: a save whose count lies outside, or whose sheet no longer opens or
// has fewer rows than its count, is refused before a load lets go of the scene, not when the
// cursor is cut after it. The built-in cursor counts its own frames, so its saved count is
// not read. Every save taken loads, its cursor cut into the saved count.
TEST_F(ScreenSaveRecordsTest, ACursorSheetThatCannotBeCutIsDamage) {
  ObjTxtLayer& body = screen.LT[0];
  body.EzBGFile = "f:10,8";
  ASSERT_EQ(body.mNew(), "");
  Picture("tall.ppm", Plain(4, 1024, kBlack));
  Picture("short.ppm", Plain(4, 64, kBlack));
  Picture("thin.ppm", Plain(1, 64, kBlack));
  struct Case {
    const char* sheet;
    int32_t frames;
    bool whole;
  };
  const Case cases[] = {{"tall.ppm", 0, false},    {"tall.ppm", 1, true},
                        {"tall.ppm", 1024, true},  {"tall.ppm", 1025, false},
                        {"tall.ppm", 65535, false}, {"short.ppm", 64, true},
                        {"short.ppm", 65, false},  {"short.ppm", 1024, false},
                        {"thin.ppm", 1, false},    {"none.png", 1, false},
                        {"", 0, true},             {"", 65535, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sheet) + " " + std::to_string(c.frames));
    ObjCursor cursor;
    cursor.FileName = c.sheet;
    cursor.Maximum = c.frames;
    platform::Picture sheet;
    EXPECT_EQ(ObjCursor::SavedSheet(cursor.SaveEnc(), 1, sheet), c.whole);
    // The sheet the check opened is handed on, so that the load does not read it again.
    if (c.whole) { EXPECT_EQ(sheet.IsNull(), !*c.sheet); }
    // The record alone holds the count's range; the sheet is read only by the whole check.
    const bool counted = !*c.sheet || ObjCursor::FramesFit(c.frames);
    ObjCursor back;
    back.Left = 5;
    EXPECT_EQ(back.SaveDec(cursor.SaveEnc()).empty(), counted);
    if (!counted) { EXPECT_EQ(back.Left, 5); }

    const ObjCursor kept = screen.Cur;
    screen.Cur.FileName = c.sheet;
    screen.Cur.Maximum = c.frames;
    std::string section;
    ASSERT_EQ(screen.SaveEncodeMes(section), "");
    screen.Cur = kept;
    EXPECT_EQ(ScreenMgr::SavedMessagesAreWhole(section), c.whole);
    if (c.whole) {
      EXPECT_EQ(screen.SaveDecodeMes(section), "");
      EXPECT_EQ(screen.Cur.Frames.size(), *c.sheet ? size_t(c.frames) : 8u);
      screen.Cur = kept;
      continue;
    }
    body.Left = 7;
    EXPECT_EQ(screen.SaveDecodeMes(section), RecordBlock::kDamaged);
    EXPECT_EQ(body.Left, 7) << "the scene stands";
    EXPECT_EQ(screen.Cur.FileName, kept.FileName);
  }
}

// The record keeps the cursor that is shown: the frames it was cut into, not a count set
// since for the next picture (which may be one no picture is cut into), an interval below 0
// as the 0 that steps at the same pace, and any placing but the fixed corner as 0.
TEST_F(ScreenSaveRecordsTest, TheCursorRecordKeepsTheCursorAsShown) {
  Picture("cur.ppm", Plain(6, 40, kBlack));
  ObjCursor cursor;
  cursor.FileName = "cur.ppm";
  cursor.Maximum = 4;
  ASSERT_EQ(cursor.Construct(24), "");
  struct Case {
    int32_t frames, interval, place;
    std::vector<int> fields;  // the record's first six bytes
  };
  const Case cases[] = {{4, 12, 1, {4, 0, 12, 0, 1, 0}},
                        {0, -1, 65537, {4, 0, 0, 0, 0, 0}},
                        {2000, 70000, 2, {4, 0, 0xFF, 0xFF, 0, 0}},
                        {-3, 65535, 0, {4, 0, 0xFF, 0xFF, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " " + std::to_string(c.interval));
    cursor.Maximum = c.frames;
    cursor.Interval = c.interval;
    cursor.Place = c.place;
    const std::string record = cursor.SaveEnc();
    const std::string payload = PayloadOf(record);
    ASSERT_GE(payload.size(), 6u);
    std::vector<int> head;
    for (size_t k = 0; k < 6; ++k) head.push_back(uint8_t(payload[k]));
    EXPECT_EQ(head, c.fields);
    platform::Picture sheet;
    EXPECT_TRUE(ObjCursor::SavedSheet(record, 1, sheet));
    ObjCursor back;
    ASSERT_EQ(back.SaveDec(record), "");
    EXPECT_EQ(back.FrameTime(), std::clamp(c.interval * int64_t(10), int64_t(16), int64_t(655350)));
    EXPECT_EQ(back.Place == 1, c.place == 1);
  }
}

// The body's line height is kept as it was set: a save of a game that offers no text choice
// loads at any height, and a choice after the load refuses its line exactly where the
// running game refuses it, at the height whose line sheet passes the bound of boxes.
TEST_F(ScreenSaveRecordsTest, ABodyLineHeightPastAChoiceLineLoadsAndTheChoiceRefusesIt) {
  ObjTxtLayer& body = screen.LT[0];
  body.EzBGFile = "f:400,60";
  ASSERT_EQ(body.mNew(), "");
  body.CSS.lHeight = 10;
  ASSERT_EQ(screen.mNewSelLine(controls.SelB.emplace_back()), "");
  const int64_t length = controls.SelB[0].CellWidth();
  ASSERT_GT(length, 300);
  const auto most = int32_t(ObjLayer::BoxPixels() / (8 * length));
  for (const int32_t height : {36, most, most + 1, 4000, 65535}) {
    SCOPED_TRACE(height);
    body.CSS.lHeight = height;
    std::string section;
    ASSERT_EQ(screen.SaveEncodeMes(section), "");
    body.CSS.lHeight = 10;
    EXPECT_TRUE(ScreenMgr::SavedMessagesAreWhole(section));
    ASSERT_EQ(screen.SaveDecodeMes(section), "");
    EXPECT_EQ(body.CSS.lHeight, height);
    controls.SelB.clear();
    const std::string line = screen.mNewSelLine(controls.SelB.emplace_back());
    EXPECT_EQ(line.empty(), height <= most) << line;
    if (!line.empty()) { EXPECT_TRUE(line.starts_with("画像メモリ確保失敗(OffTx.SelLine:")) << line; }
  }
  screen.ForgetSelLines();
}

TEST_F(ScreenSaveRecordsTest, FreshLayerAndWindowProfiles) {
  EXPECT_EQ(screen.Lay[1].Profile(),
            "Left = 0 (Align = --)\nTop = 0 (Align = --)\n\nTransp = True\nVisible = True\n"
            "Opacity = 0\n");
  EXPECT_EQ(screen.Lay[0].Profile(),
            "Left = 0 (Align = --)\nTop = 0 (Align = --)\n\nTransp = False\nVisible = True\n"
            "Opacity = 0\n");
  const ObjTxtLayer window;
  EXPECT_EQ(window.Profile(), "Left = 0\nTop = 0\n\nVisible = False\nOpacity = 0\n");
}

TEST_F(ScreenSaveRecordsTest, MessageBlockOfUnnamedWindowsIs176Bytes) {
  std::string block;
  ASSERT_EQ(screen.SaveEncodeMes(block), "");
  ASSERT_EQ(block.size(), 176u);
  EXPECT_EQ(block.substr(0, 2), Bytes({0xB0, 0x00}));
  const MemoryBlock m = MemoryBlock::FromBytes(block);
  EXPECT_EQ(m.UInt32Value(2), 40u) << "body window record";
  EXPECT_EQ(m.UInt32Value(42), 38u) << "body window style";
  EXPECT_EQ(m.UInt32Value(80), 40u) << "name window record";
  EXPECT_EQ(m.UInt32Value(120), 38u) << "name window style";
  EXPECT_EQ(m.UInt32Value(158), 18u) << "cursor record";
}

TEST_F(ScreenSaveRecordsTest, WindowRecordFieldsAndNames) {
  ObjTxtLayer w;
  w.EzBGColor = {1, 2, 3};
  w.EzBGTrans = {128, 128, 128};
  w.EzBorderColor = {9, 8, 7};
  w.EzBorderWidth = 2;
  w.Left = -20;
  w.Top = 5;
  w.Ico.Trsp = true;
  w.Vis = true;
  w.VisTxt = true;
  w.Opacity = 0x1FF;
  w.Ico.Left = -4;
  w.Ico.Top = 6;
  w.EzBGFile = std::string(300, 'f');
  w.Ico.File = "icon.png";
  const std::string payload = PayloadOf(w.SaveEnc());
  ASSERT_EQ(payload.size(), 32u + 300u + 8u);
  EXPECT_EQ(payload.substr(0, 32),
            Bytes({3, 2, 1, 0, 128, 128, 128, 0, 7, 8, 9, 0, 2, 0, 0xEC, 0xFF, 5, 0, 1, 0,
                   0, 1, 1, 0xFF, 0xFC, 0xFF, 6, 0, 0x2C, 0x01, 8, 0}));
  ObjTxtLayer back;
  ASSERT_EQ(back.SaveDec(w.SaveEnc()), "");
  EXPECT_EQ(back.EzBGFile, w.EzBGFile);
  EXPECT_EQ(back.Ico.File, "icon.png");
  EXPECT_EQ(back.Left, -20);
  EXPECT_EQ(back.Opacity, 0xFF);
  EXPECT_EQ(back.SaveEnc(), w.SaveEnc()) << "the opacity keeps its low 8 bits";
}

TEST_F(ScreenSaveRecordsTest, CursorRecordKeepsItsPlaceAndSheet) {
  ObjCursor c;
  c.Maximum = 4;
  c.Interval = 12;
  c.Place = 1;
  c.Left = -4;
  c.Top = 9;
  c.FileName = "cur.png";
  EXPECT_EQ(PayloadOf(c.SaveEnc()), Bytes({4, 0, 12, 0, 1, 0, 0xFC, 0xFF, 9, 0}) + "cur.png");
  ObjCursor back;
  ASSERT_EQ(back.SaveDec(c.SaveEnc()), "");
  EXPECT_EQ(back.Left, -4);
  EXPECT_EQ(back.FileName, "cur.png");
  EXPECT_EQ(back.SaveEnc(), c.SaveEnc());
}

TEST_F(ScreenSaveRecordsTest, DamagedRecordsChangeNothing) {
  ObjTxtLayer w;
  w.Left = 33;
  ObjCursor c;
  c.Left = 44;
  ObjLayer& layer = screen.Lay[6];
  layer.Pos.Left = 55;
  // Records that fail their container or are too short for their fixed fields.
  const std::string broken[] = {"", "garbage", Wrapped("short"), Wrapped("x").substr(0, 8)};
  for (const std::string& record : broken) {
    EXPECT_EQ(w.SaveDec(record), RecordBlock::kDamaged);
    EXPECT_EQ(c.SaveDec(record), RecordBlock::kDamaged);
    EXPECT_EQ(layer.SaveDecSp(record), RecordBlock::kDamaged);
    EXPECT_EQ(layer.SaveDecode(record), RecordBlock::kDamaged);
  }
  // A window record whose frame or icon name runs past its end.
  const std::string names[] = {Bytes({10, 0, 0, 0}), Bytes({0, 0, 4, 0}), Bytes({2, 0, 2, 0})};
  for (const std::string& lengths : names) {
    EXPECT_EQ(w.SaveDec(Wrapped(std::string(28, '\0') + lengths + "abc")), RecordBlock::kDamaged);
  }
  EXPECT_EQ(w.Left, 33);
  EXPECT_EQ(c.Left, 44);
  EXPECT_EQ(layer.Pos.Left, 55);
}

TEST_F(ScreenSaveRecordsTest, LayerRecordOffsetsOutOfRangeAreDamage) {
  const MemoryBlock good = MemoryBlock::FromBytes(PayloadOf(screen.Lay[2].SaveEncode()));
  struct Case {
    size_t at;
    uint16_t value;
  };
  const Case cases[] = {{10, 0xFFFF}, {12, 0xFFFF}, {14, 0xFFFF}, {10, 120}, {14, 100}, {10, 3}};
  for (const Case& c : cases) {
    MemoryBlock bad = good;
    bad.SetUInt16(c.at, c.value);
    EXPECT_FALSE(ObjLayer::SavedRecordIsWhole(EncodingLib::EnSave(bad))) << c.at << "=" << c.value;
    EXPECT_EQ(screen.Lay[2].SaveDecode(EncodingLib::EnSave(bad)), RecordBlock::kDamaged);
  }
}

TEST_F(ScreenSaveRecordsTest, VisibilityRecordsOfThreeAndOfNoButtons) {
  ControlMgr none;
  EXPECT_EQ(PayloadOf(none.SaveEncode()), Bytes({0, 0}));
  ControlMgr three;
  three.MenB.resize(3);
  three.MenB[0].Vis = true;
  three.MenB[2].Vis = true;
  const std::string record = three.SaveEncode();
  EXPECT_EQ(PayloadOf(record), Bytes({3, 0, 1, 0, 1}));

  ControlMgr five;
  five.MenB.resize(5);
  five.MenB[3].Vis = true;
  ASSERT_EQ(five.SaveDecode(record), "");
  const bool expected[] = {true, false, true, true, false};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(five.MenB[i].Vis, expected[i]) << i;

  // More entries than there are buttons: the buttons that exist are read.
  ControlMgr two;
  two.MenB.resize(2);
  ASSERT_EQ(two.SaveDecode(record), "");
  EXPECT_TRUE(two.MenB[0].Vis);
  EXPECT_FALSE(two.MenB[1].Vis);

  // Fewer entries than counted is damage, and nothing changes.
  EXPECT_EQ(five.SaveDecode(Wrapped(Bytes({9, 0, 0}))), RecordBlock::kDamaged);
  EXPECT_TRUE(five.MenB[0].Vis);
}

}  // namespace
