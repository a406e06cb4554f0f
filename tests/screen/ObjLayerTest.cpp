// An image layer's frames, opacity, text and per-tick step, with pictures loaded from a data
// folder as in a development run.
#include "screen/ObjLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "lib/FileLib.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "support/NamesOfOneFile.h"
#include "support/ScreenFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace objlayertest {

using namespace testsupport;

class ObjLayerTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    Picture("red.ppm", Plain(4, 3, kRed));
    Picture("blue.ppm", Plain(4, 3, kBlue));
    // A sheet: red image on the left, its mask on the right (top row opaque, bottom clear).
    Picture("sheet.ppm", Ppm(4, 2, [](int x, int y) {
              if (x < 2) return kRed;
              return y == 0 ? kBlack : kWhite;
            }));
  }
  ObjLayer& Layer(int n) { return screen.Lay[size_t(n)]; }
};

TEST_F(ObjLayerTest, LoadErrorsNameThePictureAndTheFileCode) {
  struct Case {
    const char* name;
    std::string error;
  };
  const Case cases[] = {
      {"missing.ppm", "画像 missing.ppm が開けません(2)"},
      {"readme.txt", "画像 readme.txt が開けません(0)"},
  };
  for (const Case& c : cases) {
    ObjLayer& layer = Layer(3);
    ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
    EXPECT_EQ(layer.mLoad(0, c.name), c.error);
    EXPECT_EQ(layer.Img.iMax(), -1) << c.name << ": a failed replacing load leaves it empty";
  }
  Globals::DSK = nullptr;
  EXPECT_EQ(Layer(3).mLoad(1, "red.ppm"), "画像 red.ppm が開けません(1)");
}

TEST_F(ObjLayerTest, LoadingReplacesOrAddsAndShowsFrameZero) {
  ObjLayer& layer = Layer(2);
  layer.pTrs = false;
  ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
  ASSERT_EQ(layer.mLoad(1, "blue.ppm"), "");
  ASSERT_EQ(layer.mLoad(1, "red.ppm"), "");
  EXPECT_EQ(layer.Img.iMax(), 2);
  EXPECT_EQ(layer.Img.Idx, 0);
  EXPECT_EQ(layer.Img.Pct[1].fRaw, "n:blue.ppm");
  ASSERT_EQ(layer.mLoad(0, "blue.ppm"), "");
  EXPECT_EQ(layer.Img.iMax(), 0);
  EXPECT_EQ(layer.Img.Pct[0].fRaw, "n:blue.ppm");
}

TEST_F(ObjLayerTest, MaskModeSplitsTheSheet) {
  ObjLayer& layer = Layer(1);
  ASSERT_TRUE(layer.pTrs);
  ASSERT_EQ(layer.mLoad(0, "sheet.ppm"), "");
  EXPECT_EQ(layer.Img.Width(), 2);
  EXPECT_EQ(layer.Img.Height(), 2);
  const PictureEx& frame = layer.Img.Pct[0];
  EXPECT_EQ(frame.fRaw, "m:sheet.ppm");
  EXPECT_EQ(frame.fAch, "m:sheet.ppm");
  EXPECT_EQ(frame.pAll.MaskAt(0, 0), 0);
  EXPECT_EQ(frame.pAll.MaskAt(0, 1), 255);
}

TEST_F(ObjLayerTest, TheBackgroundAlwaysCoversTheScreen) {
  ObjLayer& bg = Layer(0);
  EXPECT_EQ(bg.Img.Width(), kWidth) << "cleared at start";
  EXPECT_EQ(bg.Img.Height(), kHeight);
  EXPECT_EQ(bg.mLoad(0, ""), "");
  EXPECT_EQ(bg.Img.iMax(), 0);
  EXPECT_EQ(bg.Img.Pct[0].fRaw, "f:000000");

  bg.mNewRect(3, 2);
  EXPECT_EQ(bg.Img.Width(), kWidth);
  EXPECT_TRUE(bg.Img.Pct[0].pAch.IsNull());

  ASSERT_EQ(bg.mLoad(0, "red.ppm"), "");
  ASSERT_EQ(bg.Img.iMax(), 0);
  const platform::Picture& picture = bg.Img.Pct[0].pRaw;
  EXPECT_EQ(picture.Width(), kWidth);
  EXPECT_EQ(picture.Pixel(3, 2), Argb(kRed));
  EXPECT_EQ(picture.Pixel(4, 2), Argb(kBlack));
  EXPECT_EQ(picture.Pixel(3, 3), Argb(kBlack));
}

TEST_F(ObjLayerTest, LoadingTheBackgroundKeepsItsTextAndMotion) {
  ObjLayer& bg = Layer(0);
  TextRenderingLib::TSeqApd(bg.tSeq, bg.CSS, "字");
  bg.An.fTime = 70;
  ASSERT_EQ(bg.mLoad(0, "red.ppm"), "");
  EXPECT_EQ(bg.tSeq.Char.size(), 1u);
  EXPECT_EQ(bg.An.fTime, 70);

  ObjLayer& layer = Layer(4);
  TextRenderingLib::TSeqApd(layer.tSeq, layer.CSS, "字");
  layer.An.fTime = 70;
  ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
  EXPECT_TRUE(layer.tSeq.Char.empty());
  EXPECT_EQ(layer.An.fTime, 0);
}

TEST_F(ObjLayerTest, RectanglesFillsAndOpacity) {
  ObjLayer& layer = Layer(6);
  layer.mFill(kRed);
  EXPECT_EQ(layer.Img.iMax(), -1) << "no frame to fill";

  layer.mOpac(128);
  layer.mNewRect(5, 4);
  ASSERT_EQ(layer.Img.iMax(), 0);
  EXPECT_EQ(layer.Img.Pct[0].pAch.Pixel(0, 0), Argb({128, 128, 128}));
  layer.mFill(kRed);
  EXPECT_EQ(layer.Img.Pct[0].fRaw, "f:FF0000");
  EXPECT_EQ(layer.Img.Pct[0].pRaw.Pixel(4, 3), Argb(kRed));
  EXPECT_FALSE(layer.Img.Pct[0].pAch.IsNull()) << "the mask stays";

  struct Case {
    int32_t given;
    int32_t kept;
  };
  for (const Case c : {Case{300, 255}, Case{-5, 0}, Case{77, 77}}) {
    layer.mOpac(c.given);
    EXPECT_EQ(layer.Img.Opa, c.kept) << c.given;
  }
  // Red through its grey 128 with the opacity folded in, over black.
  const int level = 128 + (127 * 77 + 127) / 255;
  EXPECT_EQ(ShownOver(layer.Img, kBlack).Pixel(0, 0),
            Argb({uint8_t((255 * (255 - level) + 127) / 255), 0, 0}));

  layer.mNewRect(0, 4);
  EXPECT_EQ(layer.Img.iMax(), -1) << "no rectangle of no width";
}

// A box past the bound is one that cannot be made: the layer is left without frames, and no
// picture is asked for (a forged size would otherwise cost gigabytes).
TEST_F(ObjLayerTest, BoxesPastThePixelBoundAreNotMade) {
  struct Case {
    int32_t w, h;
    bool made;
  };
  const Case cases[] = {
      {4096, 4096, true},   {16384, 1024, true},  {4097, 4096, false},
      {65535, 257, false},  {8193, 2048, false},  {65535, 65535, false},
      {-65536, -65536, false},
  };
  ObjLayer& layer = Layer(6);
  layer.pTrs = false;  // one picture a box, not three
  for (const Case& c : cases) {
    ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
    layer.mNewRect(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    if (c.made) {
      ASSERT_EQ(layer.Img.iMax(), 0);
      EXPECT_EQ(layer.Img.Width(), c.w);
      EXPECT_EQ(layer.Img.Pct[0].fRaw, "f:000000");
    } else {
      EXPECT_EQ(layer.Img.iMax(), -1) << "the old frame is gone and no box stands";
      EXPECT_EQ(layer.Img.GetPic(), nullptr);
    }
  }
}

// Frames that repeat a picture share one decoded picture, in either mask mode; they keep
// its exact pixels, and changing one frame leaves the others as they were.
TEST_F(ObjLayerTest, FramesOfOnePictureShareItsPixels) {
  ObjLayer& layer = Layer(8);
  ASSERT_EQ(layer.mLoad(0, "sheet.ppm"), "");
  ASSERT_EQ(layer.mLoad(1, "red.ppm"), "");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(layer.mLoad(1, "sheet.ppm"), "");
  layer.pTrs = false;
  ASSERT_EQ(layer.mLoad(1, "sheet.ppm"), "");
  ASSERT_EQ(layer.mLoad(1, "sheet.ppm"), "");
  ASSERT_EQ(layer.Img.iMax(), 6);
  EXPECT_EQ(layer.Img.Idx, 0);
  const std::vector<PictureEx>& f = layer.Img.Pct;
  for (size_t i : {2u, 3u, 4u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f[i].fRaw, "m:sheet.ppm");
    EXPECT_EQ(f[i].pRaw.Bits(), f[0].pRaw.Bits());
    EXPECT_EQ(f[i].pAch.Bits(), f[0].pAch.Bits());
    EXPECT_EQ(f[i].pAll.Bits(), f[0].pAll.Bits());
  }
  EXPECT_NE(f[1].pRaw.Bits(), f[0].pRaw.Bits());
  EXPECT_EQ(f[5].fRaw, "n:sheet.ppm") << "unmasked, the whole sheet: a picture of its own";
  EXPECT_EQ(f[5].pRaw.Width(), 4);
  EXPECT_EQ(f[6].pRaw.Bits(), f[5].pRaw.Bits());

  // The same pixels as a layer that read the file for its one frame.
  ObjLayer& once = Layer(9);
  ASSERT_EQ(once.mLoad(0, "sheet.ppm"), "");
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ(f[4].pAll.Pixel(x, y), once.Img.Pct[0].pAll.Pixel(x, y));
      EXPECT_EQ(f[4].pAll.MaskAt(x, y), once.Img.Pct[0].pAll.MaskAt(x, y));
    }
  }
  layer.mFill(kBlue);
  EXPECT_EQ(f[0].pRaw.Pixel(0, 0), Argb(kBlue));
  EXPECT_EQ(f[2].pRaw.Pixel(0, 0), Argb(kRed)) << "frame 2 keeps its own picture";
  layer.mOpac(100);
  layer.Img.Idx = 3;
  EXPECT_EQ(ShownOver(layer.Img, kBlack).Pixel(0, 0), Argb({155, 0, 0})) << "the new opacity";
}

// A picture is one file however its name is spelled: the frames of every spelling share the
// first one's decoded pixels, each keeping its own name. Another file with the same bytes is
// a picture of its own.
TEST_F(ObjLayerTest, FramesOfOnePictureShareItByEveryNameThatReachesIt) {
  LinkNamesOfOneFile(dir.Path() / "data", "sheet.ppm");
  const std::vector<std::string> names = NamesOfOneFile("sheet.ppm");
  Picture("copy.ppm", Ppm(4, 2, [](int x, int y) {
            if (x < 2) return kRed;
            return y == 0 ? kBlack : kWhite;
          }));
  ObjLayer& layer = Layer(8);
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(layer.mLoad(i == 0 ? 0 : 1, names[i]), "") << names[i];
  }
  ASSERT_EQ(layer.mLoad(1, "copy.ppm"), "");
  const std::vector<PictureEx>& f = layer.Img.Pct;
  ASSERT_EQ(f.size(), names.size() + 1);
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(f[i].fRaw, "m:" + names[i]);
    EXPECT_EQ(f[i].fAch, f[i].fRaw);
    EXPECT_EQ(f[i].pRaw.Bits(), f[0].pRaw.Bits());
    EXPECT_EQ(f[i].pAll.Bits(), f[0].pAll.Bits());
  }
  EXPECT_NE(f.back().pRaw.Bits(), f[0].pRaw.Bits());
  EXPECT_EQ(f.back().pAll.Pixel(0, 0), f[0].pAll.Pixel(0, 0));
}

// How many pictures of their own the frames hold in that field: shared pictures count once.
size_t Copies(const std::vector<const PictureEx*>& frames, platform::Picture PictureEx::*field) {
  std::set<const uint8_t*> pixels;
  for (const PictureEx* f : frames) pixels.insert((f->*field).Bits());
  return pixels.size();
}

// A backdrop of many colours, so that every channel of a blend shows.
platform::Picture Backdrop(int w, int h) {
  platform::Picture p = platform::Picture::Create(w, h, kBlack);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto v = uint32_t(x * 53 + y * 97);
      p.SetPixel(x, y, 0xFF000000u | (v % 256) << 16 | (v * 7 % 256) << 8 | (v * 13 % 256));
    }
  }
  return p;
}

// The frame drawn at the opacity as a layer draws it is what a composite holding the opacity
// in its mask (the frame faded on its own) gives drawn without one, pixel for pixel.
void ExpectShownAsFaded(const PictureEx& frame, int32_t opacity) {
  const int w = frame.pRaw.Width(), h = frame.pRaw.Height();
  const platform::Picture& shown = frame.pAll.IsNull() ? frame.pRaw : frame.pAll;
  platform::Picture now = Backdrop(w, h);
  BraskPlugWrapper::BPDraw(now, shown, 0, 0, w, h, 0, 0, opacity);
  platform::Picture faded = Backdrop(w, h);
  BraskPlugWrapper::BPDraw(faded, PictureLib::PictOpacity(opacity, frame.pRaw, frame.pAch), 0, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) EXPECT_EQ(now.Pixel(x, y), faded.Pixel(x, y)) << x << "," << y;
  }
}

// A picture that the scenario loads onto many layers is decoded once: the layers share its
// pixels, its mask and its composite, at whatever opacity, which is folded in as the frame
// is drawn; an unmasked frame and the background's padded one are pictures of their own.
TEST_F(ObjLayerTest, OnePictureOnTwelveLayersIsDecodedOnce) {
  std::vector<const PictureEx*> frames;
  for (int n = 1; n <= 12; ++n) {
    ASSERT_EQ(Layer(n).mLoad(0, "sheet.ppm"), "");
    frames.push_back(&Layer(n).Img.Pct[0]);
  }
  EXPECT_EQ(Copies(frames, &PictureEx::pRaw), 1u);
  EXPECT_EQ(Copies(frames, &PictureEx::pAch), 1u);
  EXPECT_EQ(Copies(frames, &PictureEx::pAll), 1u);
  ASSERT_NO_FATAL_FAILURE(ExpectShownAsFaded(*frames[11], 0));

  ObjLayer& faded = Layer(13);
  faded.mOpac(128);
  ASSERT_EQ(faded.mLoad(0, "./sheet.ppm"), "");
  const PictureEx& f = faded.Img.Pct[0];
  EXPECT_EQ(f.fRaw, "m:./sheet.ppm");
  EXPECT_EQ(f.pRaw.Bits(), frames[0]->pRaw.Bits());
  EXPECT_EQ(f.pAll.Key(), frames[0]->pAll.Key()) << "one composite for every opacity";
  ASSERT_NO_FATAL_FAILURE(ExpectShownAsFaded(f, 128));

  ObjLayer& whole = Layer(14);
  whole.pTrs = false;
  ASSERT_EQ(whole.mLoad(0, "sheet.ppm"), "");
  EXPECT_EQ(whole.Img.Width(), 4) << "unmasked, the whole sheet";
  ASSERT_EQ(Layer(0).mLoad(0, "sheet.ppm"), "");
  EXPECT_EQ(Layer(0).Img.Width(), kWidth) << "the background's frame is padded to the screen";
  EXPECT_EQ(Copies({&whole.Img.Pct[0], &Layer(0).Img.Pct[0], frames[0]}, &PictureEx::pRaw), 3u);
}

// A whole picture that covers the screen is the same frame on the background and on another
// layer, whichever shows it first: they share it. One smaller than the screen is padded on the
// background, and a background frame of just the screen's size may have been padded, so those
// keep their own. Each frame holds the file's own pixels.
TEST_F(ObjLayerTest, TheBackgroundAndALayerShareAPictureThatCoversTheScreen) {
  const auto at = [](int x, int y) {
    return platform::Color{uint8_t(x * 9), uint8_t(y * 13), uint8_t(x + y)};
  };
  Picture("cover.ppm", Ppm(kWidth + 3, kHeight + 1, at));
  Picture("screen.ppm", Ppm(kWidth, kHeight, at));
  struct Case {
    const char* name;
    bool layerFirst;
    bool shared;
  };
  const Case cases[] = {{"cover.ppm", true, true},   {"cover.ppm", false, true},
                        {"screen.ppm", true, true},  {"screen.ppm", false, false},
                        {"red.ppm", true, false},    {"red.ppm", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.layerFirst ? ", the layer first" : ", the background first"));
    ObjLayer& background = Layer(0);
    ObjLayer& layer = Layer(5);
    background.mClear();
    layer.mClear();
    layer.pTrs = false;
    for (ObjLayer* l : c.layerFirst ? std::vector{&layer, &background} : std::vector{&background, &layer}) {
      ASSERT_EQ(l->mLoad(0, c.name), "");
    }
    const PictureEx& own = std::as_const(layer).Img.Pct[0];
    const PictureEx& back = std::as_const(background).Img.Pct[0];
    EXPECT_EQ(own.pRaw.Bits() == back.pRaw.Bits(), c.shared);
    EXPECT_GE(back.pRaw.Width(), kWidth);
    for (int y = 0; y < own.pRaw.Height(); ++y) {
      for (int x = 0; x < own.pRaw.Width(); ++x) {
        const platform::Color expected = std::string(c.name) == "red.ppm" ? kRed : at(x, y);
        EXPECT_EQ(own.pRaw.Pixel(x, y), Argb(expected)) << x << "," << y;
        EXPECT_EQ(back.pRaw.Pixel(x, y), Argb(expected)) << x << "," << y;
      }
    }
  }
}

// Setting the opacity of a layer whose frames repeat a picture makes no picture: its frames
// keep the one composite that other layers of the picture share at their own opacities, and
// each shows the pixels that a composite faded on its own would give.
TEST_F(ObjLayerTest, FramesWhoseOpacityIsSetShareOneComposite) {
  ObjLayer& layer = Layer(3);
  std::vector<const PictureEx*> frames;
  for (int i = 0; i < 12; ++i) ASSERT_EQ(layer.mLoad(i == 0 ? 0 : 1, "sheet.ppm"), "");
  ASSERT_EQ(layer.mLoad(1, "red.ppm"), "");
  const platform::Picture::ContentKey before = layer.Img.Pct[0].pAll.Key();
  layer.mOpac(128);
  for (int i = 0; i < 12; ++i) frames.push_back(&layer.Img.Pct[size_t(i)]);
  EXPECT_EQ(Copies(frames, &PictureEx::pAll), 1u);
  EXPECT_EQ(frames[0]->pAll.Key(), before) << "no composite made for the opacity";
  ASSERT_NO_FATAL_FAILURE(ExpectShownAsFaded(*frames[7], 128));
  const PictureEx& red = layer.Img.Pct[12];
  EXPECT_NE(red.pAll.Key(), frames[0]->pAll.Key()) << "another picture, its own composite";
  ASSERT_NO_FATAL_FAILURE(ExpectShownAsFaded(red, 128));

  ObjLayer& other = Layer(4);
  ASSERT_EQ(other.mLoad(0, "sheet.ppm"), "");
  other.mOpac(77);
  const PictureEx& otherFrame = other.Img.Pct[0];
  EXPECT_EQ(otherFrame.pAll.Key(), frames[0]->pAll.Key());

  layer.mOpac(60);
  EXPECT_EQ(Copies(frames, &PictureEx::pAll), 1u);
  ASSERT_NO_FATAL_FAILURE(ExpectShownAsFaded(*frames[11], 60));
  ASSERT_NO_FATAL_FAILURE(ExpectShownAsFaded(otherFrame, 77));
}

// Every kind of frame, in both mask modes and on the background, composed at a range of
// opacities over a picture of many colours: the screen gets exactly the pixels that drawing a
// composite with the opacity folded into its mask gave.
TEST_F(ObjLayerTest, FadingAsTheLayerIsDrawnGivesTheFadedCompositesPixels) {
  Picture("many.ppm", Ppm(kWidth, kHeight, [](int x, int y) {
            return platform::Color{uint8_t(x * 7), uint8_t(y * 11), uint8_t(x * y)};
          }));
  Picture("grey.ppm", Ppm(6, 3, [](int x, int y) {
            if (x < 3) return platform::Color{uint8_t(40 * x + 20), 200, uint8_t(90 * y)};
            const auto g = uint8_t(x * 50 + y * 30);
            return platform::Color{g, g, g};
          }));
  struct Case {
    const char* what;
    int layer;
    bool masked;
  };
  const Case cases[] = {{"grey.ppm", 5, true}, {"grey.ppm", 5, false}, {"box", 5, true},
                        {"box", 5, false},     {"fill", 5, true},      {"many.ppm", 0, false}};
  for (const Case& c : cases) {
    for (const int32_t opacity : {0, 1, 77, 128, 200, 254}) {
      SCOPED_TRACE(std::string(c.what) + (c.masked ? " masked at " : " at ") +
                   std::to_string(opacity));
      for (int n = 0; n < 8; ++n) Layer(n).mClear();
      ASSERT_EQ(Layer(0).mLoad(0, "many.ppm"), "");
      screen.RefLay(0, 0, kWidth, kHeight);
      platform::Picture expected = screen.GWLays.Copy(0, 0, kWidth, kHeight);
      // The background itself faded shows the black beneath it.
      if (c.layer == 0) expected.FillRect(0, 0, kWidth, kHeight, kBlack);
      ObjLayer& layer = Layer(c.layer);
      layer.pTrs = c.masked;
      if (c.layer != 0) {
        layer.Pos.Left = 3;
        layer.Pos.Top = 2;
      }
      const std::string what = c.what;
      if (what == "box" || what == "fill") {
        layer.mOpac(90);  // the box's mask is the grey of the opacity it was made at
        layer.mNewRect(7, 5);
        if (what == "fill") layer.mFill({10, 220, 130});
      } else {
        ASSERT_EQ(layer.mLoad(0, what), "");
      }
      layer.mOpac(opacity);
      // What was drawn before: the composite faded for the opacity, through its mask when it
      // has one or the layer is in mask mode, else copied.
      const PictureEx& frame = layer.Img.Pct[0];
      const platform::Picture faded = PictureLib::PictOpacity(opacity, frame.pRaw, frame.pAch);
      if (faded.HasMask() || layer.pTrs) {
        BraskPlugWrapper::BPDraw(expected, faded, layer.Pos.Left, layer.Pos.Top);
      } else {
        BraskPlugWrapper::BPPut(expected, faded, layer.Pos.Left, layer.Pos.Top);
      }
      screen.RefLay(0, 0, kWidth, kHeight);
      int differing = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          differing += screen.GWLays.Pixel(x, y) != expected.Pixel(x, y);
        }
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

// A box as large as the game's own screen can always be made, also past 4096 x 4096 (a
// curtain over a screen of more pixels); one pixel more than both bounds cannot.
TEST_F(ObjLayerTest, ABoxTheSizeOfTheScreenIsMadePastTheBoxBound) {
  screen.Width = 8192;
  screen.Height = 2049;  // 16,785,408 pixels: past 4096 x 4096
  EXPECT_TRUE(ObjLayer::BoxFits(8192, 2049));
  EXPECT_TRUE(ObjLayer::BoxFits(2049, 8192));
  EXPECT_FALSE(ObjLayer::BoxFits(8192, 2050));
  EXPECT_FALSE(ObjLayer::BoxFits(8193, 2049));
  ObjLayer& layer = Layer(6);
  layer.pTrs = false;  // one picture a box, not three
  layer.mNewRect(8192, 2049);
  ASSERT_EQ(layer.Img.iMax(), 0);
  EXPECT_EQ(layer.Img.Width(), 8192);
  EXPECT_EQ(layer.Img.Height(), 2049);
  layer.mNewRect(8193, 2049);
  EXPECT_EQ(layer.Img.iMax(), -1);
  screen.Width = kWidth;
  screen.Height = kHeight;
  EXPECT_FALSE(ObjLayer::BoxFits(8192, 2049)) << "a small screen keeps the box bound";
  EXPECT_TRUE(ObjLayer::BoxFits(4096, 4096));
}

TEST_F(ObjLayerTest, TextStaysThroughOneClear) {
  ObjLayer& layer = Layer(7);
  TextRenderingLib::TSeqApd(layer.tSeq, layer.CSS, "ab");
  layer.tStay = true;
  layer.mCLS();
  EXPECT_EQ(layer.tSeq.Char.size(), 2u);
  layer.mClear();
  EXPECT_EQ(layer.tSeq.Char.size(), 2u);
  EXPECT_FALSE(layer.tStay);
  layer.mCLS();
  EXPECT_TRUE(layer.tSeq.Char.empty());
}

TEST_F(ObjLayerTest, ClearResetsEverythingAndTakesTheDefaultStyle) {
  ObjLayer& layer = Layer(8);
  ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
  layer.Pos.SetLeft(0, 5);
  layer.pVis = false;
  layer.pTrs = false;
  layer.mOpac(40);
  layer.Scale = 0.5;
  layer.Ar.Ena = true;
  screen.CSS.fSize = 40;
  layer.mClear();
  EXPECT_EQ(layer.Pos.Left, 0);
  EXPECT_TRUE(layer.pVis);
  EXPECT_TRUE(layer.pTrs);
  EXPECT_EQ(layer.Img.Opa, 0);
  EXPECT_EQ(layer.Img.iMax(), -1);
  EXPECT_EQ(layer.Scale, 1.0);
  EXPECT_FALSE(layer.Ar.Ena);
  EXPECT_EQ(layer.An.CountLast, -1);
  EXPECT_EQ(layer.CSS.fSize, 40);
  Layer(0).mClear();
  EXPECT_FALSE(Layer(0).pTrs);
}

TEST_F(ObjLayerTest, TicksMoveAndAnimateVisibleLayersOnly) {
  ObjLayer& layer = Layer(9);
  ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
  ASSERT_EQ(layer.mLoad(1, "blue.ppm"), "");
  layer.Pos.SetLeft(0, 100);
  layer.mScrollInit();
  layer.Ar.Ena = true;
  layer.Ar.iMx = 2;
  layer.Ar.Looping = true;
  layer.Ar.ScrX = 4;
  layer.Ar.ScrY = -1;
  layer.An.Ena = true;
  layer.An.iMx = 1;
  layer.An.NextRate = 100;
  layer.An.Looping = true;

  EXPECT_TRUE(layer.tEvent(1000));
  EXPECT_EQ(layer.Pos.Left, 104);
  EXPECT_EQ(layer.Pos.Top, -1);
  EXPECT_EQ(layer.Img.Idx, 0);
  EXPECT_TRUE(layer.tEvent(2000));
  EXPECT_EQ(layer.Img.Idx, 1);

  layer.pVis = false;
  EXPECT_FALSE(layer.tEvent(3000));
  EXPECT_EQ(layer.Pos.Left, 108);
  EXPECT_EQ(layer.Ar.LastSec, 2000) << "the clocks stand still while hidden";
  layer.pVis = true;
  layer.mOpac(255);
  EXPECT_FALSE(layer.tEvent(3000));
  layer.mOpac(0);
  EXPECT_TRUE(layer.tEvent(3000));
  EXPECT_EQ(layer.Pos.Left, 100) << "the third move of two steps returns to the start";
  EXPECT_EQ(layer.Pos.Top, 0);
}

// A scroll carries a layer no further than its position record keeps a place, -32768 to
// 32767, so that a save made on the way loads the layer where it stood.
TEST_F(ObjLayerTest, ScrollMovesStopWhereThePositionRecordEnds) {
  ObjLayer& layer = Layer(9);
  ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
  layer.Pos.SetLeft(0, 32000);
  layer.Pos.SetTop(0, -32000);
  layer.Ar.Ena = true;
  layer.Ar.iMx = 10;
  layer.Ar.ScrX = 500;
  layer.Ar.ScrY = -500;
  EXPECT_TRUE(layer.tEvent(1000));
  EXPECT_EQ(layer.Pos.Left, 32500);
  EXPECT_TRUE(layer.tEvent(2000));
  EXPECT_EQ(layer.Pos.Left, 32767);
  EXPECT_EQ(layer.Pos.Top, -32768);
  ObjLayer loaded;
  ASSERT_EQ(loaded.SaveDecSp(layer.SaveEncSp()), "");
  EXPECT_EQ(loaded.Pos.Left, 32767);
  EXPECT_EQ(loaded.Pos.Top, -32768);
}

TEST_F(ObjLayerTest, OneFrameConsultsTheClockButNeverChanges) {
  ObjLayer& layer = Layer(10);
  ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
  layer.An.Ena = true;
  layer.An.NextRate = 100;
  EXPECT_FALSE(layer.tEvent(5000));
  EXPECT_EQ(layer.An.LastSec, 5000);
  EXPECT_EQ(layer.An.CountLast, -1);
}

TEST_F(ObjLayerTest, WhatIsDrawn) {
  ObjLayer& bg = Layer(0);
  bg.Img.Idx = 3;  // past its one frame: its text is still drawn
  EXPECT_TRUE(bg.IsDraw());
  bg.mOpac(255);
  EXPECT_FALSE(bg.IsDraw()) << "a fully transparent background";
  bg.mOpac(254);
  bg.pVis = false;
  EXPECT_FALSE(bg.IsDraw()) << "a hidden background";
  ObjLayer& layer = Layer(11);
  EXPECT_FALSE(layer.IsDraw()) << "no frame";
  ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
  EXPECT_TRUE(layer.IsDraw());
  layer.Img.Idx = 3;  // an animation restored onto fewer frames
  EXPECT_FALSE(layer.IsDraw());
  layer.Img.Idx = 0;
  layer.mOpac(255);
  EXPECT_FALSE(layer.IsDraw());
  layer.mOpac(254);
  layer.pVis = false;
  EXPECT_FALSE(layer.IsDraw());
}

}  // namespace objlayertest
}  // namespace
