// Layer and drawing commands as an author writes them, compiled by the code generator and run
// by the machine: the handlers read exactly what the generator writes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "screen/ScreenMgr.h"
#include "lib/StringLib.h"
#include "support/CodegenFixture.h"
#include "support/NamesOfOneFile.h"
#include "support/ScreenFixture.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

namespace {

using namespace testsupport;

class CompiledLayerTest : public CodegenTest<ScreenFixture> {
 protected:
  void SetUp() override {
    CodegenTest<ScreenFixture>::SetUp();
    cg.ext.Img = ".ppm";
    Picture("a.ppm", Plain(4, 2, kRed));
    window.answer = true;
  }

  // Compiles the lines one after another into the main bank and runs it to its end, or, when
  // `toTheEnd` is false, until the machine stops.
  void Play(std::initializer_list<std::string_view> lines, bool toTheEnd = true) {
    std::string data;
    std::vector<uint32_t> offsets;
    for (std::string_view line : lines) {
      ASSERT_EQ(Compile(line), "") << line;
      for (uint32_t at : Offsets(cg.gen.sTbl)) offsets.push_back(uint32_t(data.size()) + at);
      data += cg.Records();
    }
    offsets.push_back(uint32_t(data.size()));
    data += char(Opcodes::kHalt & 0xFF);
    data += char(Opcodes::kHalt >> 8);
    ScenBank& bank = vm.SNA.sMain();
    bank.Clear();
    bank.Dat = MemoryBlock::FromBytes(data);
    bank.Idx = KernelLib::Alloc(int64_t(offsets.size()) * 4);
    for (size_t i = 0; i < offsets.size(); ++i) bank.Idx.SetUInt32(i * 4, offsets[i]);
    files.Arc.Path = cg.arc.Path;
    vm.tLine = 0;
    vm.Main();
    if (toTheEnd) {
      EXPECT_EQ(vm.tLine, int32_t(offsets.size()) - 1) << "ran to the halt";
    }
  }
  ObjLayer& Lay(int32_t n) { return screen.Lay[size_t(n)]; }
};

TEST_F(CompiledLayerTest, ALayerSetUpAndDrawn) {
  Play({
      "ezbf = #0000FF, 5, 20",
      "ly.no = 3",
      "ly.load.nomask = a",
      "ly.pos = center, +2",
      "ly.opacity = 100",
      "ly.font-size = 30",
      "ly.text = 字_",
      "anim = 5, 1, 100, 1",
      "lipsync = on",
      "scroll = 10, 1, -2, 3, 40",
      "ls.hide = 5, 7",
      "shake.size = 8",
      "draw = 4, 60",
  });
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(Lay(0).Img.Pct[0].fRaw, "f:0000FF");
  EXPECT_EQ(screen.ActLay, 3);
  const ObjLayer& layer = Lay(3);
  ASSERT_EQ(layer.Img.iMax(), 0);
  EXPECT_EQ(layer.Img.Pct[0].fRaw, "n:a.ppm");
  EXPECT_EQ(layer.Pos.Left, (kWidth - 4) / 2);
  EXPECT_EQ(layer.Pos.Top, 2);
  EXPECT_EQ(layer.Img.Opa, 100);
  EXPECT_EQ(layer.CSS.fSize, 30);
  ASSERT_EQ(layer.tSeq.Char.size(), 1u);
  EXPECT_EQ(layer.tSeq.Char[0].TextSize, 30);
  EXPECT_TRUE(layer.tStay);
  EXPECT_EQ(layer.An.fTime, 50);
  EXPECT_TRUE(layer.An.Looping);
  EXPECT_EQ(layer.An.NextRate, 100);
  EXPECT_TRUE(layer.An.Reverse);
  EXPECT_TRUE(layer.An.VoiceSync);
  EXPECT_EQ(layer.An.iMx, 0);
  EXPECT_TRUE(layer.An.Ena);
  EXPECT_EQ(layer.Ar.fTime, 100);
  EXPECT_TRUE(layer.Ar.Looping);
  EXPECT_EQ(layer.Ar.ScrX, -2);
  EXPECT_EQ(layer.Ar.ScrY, 3);
  EXPECT_EQ(layer.Ar.iMx, 40);
  EXPECT_EQ(layer.Ar.OrgLeft, layer.Pos.Left);
  EXPECT_TRUE(layer.Ar.Ena);
  EXPECT_FALSE(Lay(5).pVis);
  EXPECT_FALSE(Lay(7).pVis);
  EXPECT_TRUE(Lay(8).pVis);
  EXPECT_EQ(ram.SCRN->SFXShake, 8);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"mMesHide", "mDraw 5 20 0", "mMesHide",
                                                    "mDraw 4 60 0"}));
}

TEST_F(CompiledLayerTest, CharacterPicturesBoxesAndCombining) {
  Play({
      "ezcg = 2, a, 3, 50",
      "ly.no = 4",
      "ly.newbox = 5, 3",
      "ly.fill = red",
      "scroll.stop",
      "layercombine",
  });
  EXPECT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(Lay(0).Img.iMax(), 1) << "everything went into the background";
  EXPECT_EQ(Lay(0).Img.Pct[1].pRaw.Pixel(4, 2), Argb(kRed)) << "the filled box";
  EXPECT_EQ(Lay(0).Img.Pct[1].pRaw.Pixel(5, 2), Argb(kBlack));
  EXPECT_EQ(Lay(2).Img.iMax(), -1);
  EXPECT_EQ(Lay(4).Img.iMax(), -1);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"mMesHide", "mDraw 3 50 0"}));
}

TEST_F(CompiledLayerTest, ACharacterPictureIsSplitByItsMask) {
  Play({"ezcg = 2, a, 3, 50"});
  ASSERT_EQ(Lay(2).Img.iMax(), 0);
  EXPECT_EQ(Lay(2).Img.Width(), 2);
  EXPECT_EQ(Lay(2).Img.Pct[0].fRaw, "m:a.ppm");
  EXPECT_TRUE(Lay(2).pVis);
}

// A box past the bound is not made, whatever size the author typed: the layer is left without
// frames, as for any box that cannot be made, and the scenario goes on without an error.
TEST_F(CompiledLayerTest, ABoxPastTheBoundLeavesTheLayerWithoutFrames) {
  Play({
      "ly.no = 4",
      "ly.load.nomask = a",
      "ly.newbox = 4097, 4096",
      "ly.no = 5",
      "ly.load.nomask = a",
      "ly.newbox = 65535, 65535",
      "ly.no = 6",
      "ly.newbox = 64, 32",
  });
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(Lay(4).Img.iMax(), -1);
  EXPECT_EQ(Lay(5).Img.iMax(), -1);
  ASSERT_EQ(Lay(6).Img.iMax(), 0);
  EXPECT_EQ(Lay(6).Img.Width(), 64);
}

// The background moved, faded or hidden as an author writes it, over a screen it covered just
// before: where it no longer covers the screen, black shows, not the old picture.
TEST_F(CompiledLayerTest, TheBackgroundMovedFadedOrHiddenShowsBlackBeneathIt) {
  Picture("bg.ppm", Plain(kWidth, kHeight, kWhite));
  struct Case {
    std::string_view line;
    int32_t x, y;  // a pixel of the screen
    int grey;      // the grey it shows: the white background, black, or white at half
  };
  const Case cases[] = {
      {"ly.pos = 3, 2", 2, 11, 0},      {"ly.pos = 3, 2", 3, 2, 255}, {"ly.pos = -1, 0", 15, 0, 0},
      {"ly.opacity = 128", 0, 0, 127}, {"ly.opacity = 255", 5, 5, 0}, {"ly.visible = off", 5, 5, 0},
      {"ly.hide", 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Play({"ly.no = 0", "ly.clear", "ly.load = bg", "draw.offscreen.layers", c.line,
          "draw.offscreen.layers"});
    EXPECT_TRUE(errors.empty()) << errors[0];
    const uint32_t shown = screen.GWLays.Pixel(c.x, c.y);
    for (const int shift : {16, 8, 0}) EXPECT_NEAR(int(shown >> shift & 0xFF), c.grey, 1);
  }
}

// Frames that name one picture again share the first one's decoded pixels.
TEST_F(CompiledLayerTest, FramesOfOnePictureShareIt) {
  Play({"ly.no = 3", "ly.load = a, a, a", "ly.no = 4", "ly.load.nomask = a, a"});
  EXPECT_TRUE(errors.empty()) << errors[0];
  for (int32_t n : {3, 4}) {
    const ImageSequence& img = Lay(n).Img;
    SCOPED_TRACE(n);
    ASSERT_EQ(img.iMax(), n == 3 ? 2 : 1);
    for (const PictureEx& frame : img.Pct) {
      EXPECT_EQ(frame.pRaw.Bits(), img.Pct[0].pRaw.Bits());
      EXPECT_EQ(frame.pAll.Bits(), img.Pct[0].pAll.Bits());
      EXPECT_EQ(frame.pRaw.Pixel(1, 1), Argb(kRed));
    }
  }
}

// Twelve names of one picture file, as an author may write them: decoded once, each frame
// keeping its own name.
TEST_F(CompiledLayerTest, FramesOfOnePictureByTwelveNamesShareIt) {
  LinkNamesOfOneFile(dir.Path() / "data", "a.ppm");
  const std::vector<std::string> names = NamesOfOneFile("a.ppm");
  std::string line = "ly.load = ";
  for (const std::string& name : names) {
    line += std::string(&name == &names.front() ? ":" : ", :");
    line += StringLib::TrimBlanks(name);
  }
  Play({"ly.no = 3", line});
  EXPECT_TRUE(errors.empty()) << errors[0];
  const ImageSequence& img = Lay(3).Img;
  ASSERT_EQ(img.iMax(), int32_t(names.size()) - 1);
  for (const PictureEx& frame : img.Pct) {
    EXPECT_EQ(frame.pRaw.Bits(), img.Pct[0].pRaw.Bits()) << frame.fRaw;
    EXPECT_EQ(frame.pAll.Bits(), img.Pct[0].pAll.Bits()) << frame.fRaw;
  }
  EXPECT_EQ(img.Pct[1].fRaw, "m:./a.ppm");
}

// A drawn message-window frame past the pixel bound ends the run with the message of a
// picture that cannot be made, at once and without taking its memory.
TEST_F(CompiledLayerTest, AMessageWindowPastThePixelBoundIsRefused) {
  Play({"ezmes = 0, 0, 16, 12"});
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(screen.LT[0].Width(), 16);
  Play({"ezmes = 20, 330, 16000, 16000"}, false);
  EXPECT_EQ(errors, std::vector<std::string>{"画像メモリ確保失敗(MesRect.Instance:EzImage)"});
  EXPECT_TRUE(screen.LT[0].IsNil());
}

}  // namespace
