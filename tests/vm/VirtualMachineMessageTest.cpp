#include <gtest/gtest.h>

#include "screen/TextRenderingLib.h"
#include "support/GameFixture.h"
#include "support/PictureFiles.h"
#include "support/ScenarioAsm.h"
#include "vm/VirtualMachine.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace virtualmachinemessagetest {

using asmb::Expr;
using asmb::Int;
using asmb::Num;
using asmb::RawInt;
using asmb::Text;
using platform::Color;

enum : uint16_t {
  kEvalS = 0x1028, kHalt = 0x1F00, kAnchor = 0x300F,
  kBodyRebuild = 0xA100, kBodyFrame = 0xA101, kBodyFill = 0xA102, kBodyTrans = 0xA103,
  kBodyBorder = 0xA108, kBodyBorderWidth = 0xA10A, kBodyVisible = 0xA111, kBodyLeft = 0xA118,
  kBodyTop = 0xA119, kIconClear = 0xA130, kIconNil = 0xA131, kIconLoad = 0xA132,
  kIconTrsp = 0xA133, kIconLeft = 0xA138, kIconTop = 0xA139, kBodyText = 0xA180,
  kClearPage = 0xA181, kSavePoint = 0xA188, kShow = 0xA189, kStay = 0xA18F,
  kNameRebuild = 0xA200, kNameFrame = 0xA201, kNameLeft = 0xA218, kNameTop = 0xA219,
  kNameText = 0xA280, kNoName = 0xA281,
  kBodySize = 0xA1C0, kBodyColour = 0xA1C2, kNameSize = 0xA2C0, kNameColour = 0xA2C2,
  kCursorNop = 0xAF00, kCursorImage = 0xAF10, kCursorFrames = 0xAF11,
  kCursorInterval = 0xAF12, kCursorPlace = 0xAF20,
};

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};

std::string Colour(Color c) { return Expr(Int(c.Red << 16 | c.Green << 8 | c.Blue)); }
std::string Message(std::string_view text) { return asmb::Inline(Text(text)); }

class VirtualMachineMessageTest : public testsupport::GameFixture {
 protected:
  // Runs a program that ends in a halt; the run must end there without error.
  void RunToHalt(asmb::Program p) {
    p.Rec(kHalt);
    Run(p);
    ASSERT_EQ(errors, std::vector<std::string>{});
    ASSERT_EQ(vm.tLine, p.Count() - 1);
  }
  // The resource name's item number, as the compiler registers it.
  std::string Item(std::string_view name) { return RawInt(files.Arc.Apd(name)); }

  ObjTxtLayer& body = screen.LT[0];
  ObjTxtLayer& name = screen.LT[1];
};

TEST_F(VirtualMachineMessageTest, TheBodyFrameIsBuiltFromItsSettingsAtTheRebuild) {
  asmb::Program p;
  p.Rec(kBodyFrame, Item("f:20,10")).Rec(kBodyFill, Colour(kRed)).Rec(kBodyTrans, Num(64))
      .Rec(kBodyBorder, Colour(kBlue)).Rec(kBodyBorderWidth, Num(1))
      .Rec(kBodyLeft, Num(-5)).Rec(kBodyTop, Num(300)).Rec(kBodyVisible, Num(1));
  RunToHalt(p);
  EXPECT_TRUE(body.IsNil());  // nothing is built before the rebuild
  EXPECT_TRUE(body.Vis);
  EXPECT_EQ(body.EzBGFile, "f:20,10");
  EXPECT_EQ(body.EzBGTrans, (Color{64, 64, 64}));
  EXPECT_EQ(body.Left, -5);
  EXPECT_EQ(body.Top, 300);

  asmb::Program rebuild;
  rebuild.Rec(kBodyRebuild);
  RunToHalt(rebuild);
  EXPECT_FALSE(body.Vis);
  ASSERT_EQ(body.Width(), 20);
  EXPECT_EQ(body.Frame.pAll.Pixel(1, 1), 0xFF0000FFu);  // the border ring
  EXPECT_EQ(body.Frame.pAll.Pixel(5, 5), 0xFFFF0000u);  // the fill
  EXPECT_EQ(body.Frame.pAll.MaskAt(5, 5), 64);
  EXPECT_EQ(window.calls, std::vector<std::string>{"RefWin"});  // the windows were hidden first
}

TEST_F(VirtualMachineMessageTest, TheNameWindowHasItsOwnFrameAndPlace) {
  name.Vis = body.Vis = true;
  asmb::Program p;
  p.Rec(kNameFrame, Item("f:100,30")).Rec(kNameLeft, Num(12)).Rec(kNameTop, Num(34))
      .Rec(kNameRebuild);
  RunToHalt(p);
  EXPECT_EQ(name.Width(), 100);
  EXPECT_EQ(name.Left, 12);
  EXPECT_EQ(name.Top, 34);
  EXPECT_FALSE(name.Vis || body.Vis);
  EXPECT_TRUE(body.IsNil());
  // The frame keeps the initial look: black, opaque, no border.
  EXPECT_EQ(name.Frame.pAll.Pixel(50, 15), 0xFF000000u);
  EXPECT_EQ(name.Frame.pAll.MaskAt(50, 15), 0);
}

TEST_F(VirtualMachineMessageTest, AFrameThatCannotBeOpenedEndsTheRun) {
  testsupport::PictureFolder data(files);
  asmb::Program p;
  p.Rec(kNameFrame, Item("none.png")).Rec(kNameRebuild).Rec(kHalt);
  Run(p);
  EXPECT_EQ(errors, std::vector<std::string>{"画像 none.png が開けません(2)"});
  EXPECT_EQ(vm.tLine, 2);  // the rebuild went on to the next instruction
}

TEST_F(VirtualMachineMessageTest, TheBodyIconIsLoadedDroppedAndCleared) {
  testsupport::PictureFolder data(files);
  data.Put("face.png", testsupport::SplitSheet(16, 8, kRed, 30));
  asmb::Program p;
  p.Rec(kIconTrsp, Num(1)).Rec(kIconLeft, Num(7)).Rec(kIconTop, Num(9))
      .Rec(kIconLoad, Item("face.png"));
  RunToHalt(p);
  EXPECT_EQ(body.Ico.File, "face.png");
  EXPECT_EQ(body.Ico.Img.Width(), 16);
  EXPECT_EQ(body.Ico.Img.MaskAt(0, 0), 30);

  asmb::Program nil;
  nil.Rec(kIconNil);
  RunToHalt(nil);
  EXPECT_TRUE(body.Ico.Img.IsNull());
  EXPECT_EQ(body.Ico.File, "");
  EXPECT_EQ(body.Ico.Left, 7);
  EXPECT_TRUE(body.Ico.Trsp);

  asmb::Program clear;
  clear.Rec(kIconLoad, Item("face.png")).Rec(kIconClear);
  RunToHalt(clear);
  EXPECT_TRUE(body.Ico.Img.IsNull());
  EXPECT_EQ(body.Ico.Left, 0);
  EXPECT_EQ(body.Ico.Top, 0);
  EXPECT_FALSE(body.Ico.Trsp);

  asmb::Program missing;
  missing.Rec(kIconLoad, Item("gone.png")).Rec(kHalt);
  Run(missing);
  EXPECT_EQ(errors, std::vector<std::string>{"画像 gone.png が開けません(2)"});
}

// What the compiler writes for 【アン】こんにちは: the page is shown and the machine yields.
TEST_F(VirtualMachineMessageTest, AMessageLineRecordsItsResumePointAndYieldsToTheDisplay) {
  ram.SaveSet->TxtAuto = true;
  ram.SaveSet->TxtAutoLen = 100;
  asmb::Program p;
  p.Rec(kAnchor, Expr(Text("main.txt@"))).Rec(kSavePoint).Rec(kNameText, Message("アン"))
      .Rec(kBodyText, Message("こんにち")).Rec(kBodyText, Message("は/"))
      .Rec(kStay, Num(1)).Rec(kShow).Rec(kHalt);
  Run(p);
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(window.calls, std::vector<std::string>{"mMesText"});
  EXPECT_EQ(vm.tLine, 7);  // after the show instruction, where the display's end resumes
  EXPECT_EQ(ram.SAVE->sPtr, 1);  // the save point, not the anchor before it
  EXPECT_TRUE(ram.SAVE->sPtrFlag);
  EXPECT_EQ(ram.SAVE->ComSave, "アンこんにちは");  // name first, no line break
  EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&body.Seq), "こんにちは");
  EXPECT_EQ(body.Seq.Char.size(), 6u);
  EXPECT_TRUE(body.Ena && name.Ena && body.TxtStay);

  window.answer = true;  // a display already complete goes on at once
  vm.tLine = 6;
  vm.Main();
  EXPECT_EQ(vm.tLine, 7);
}

// A page continued by lines ending in "_" keeps the resume point of its first line, whatever
// anchor follows any of its lines (a jump's target opens with one); the next page takes its
// own.
TEST_F(VirtualMachineMessageTest, AContinuedPageKeepsTheResumePointOfItsFirstLine) {
  const auto line = [](asmb::Program& p, std::string_view text) {
    p.Rec(kSavePoint).Rec(kBodyText, Message(text)).Rec(kStay, Num(1));
  };
  const auto anchor = [](asmb::Program& p) { p.Rec(kAnchor, Expr(Text("main.txt@later"))); };
  asmb::Program first;
  line(first, "あ");  // 0 to 2, the page's first line
  anchor(first);      // 3
  line(first, "い");  // 4 to 6
  asmb::Program second;
  line(second, "あ");
  line(second, "い");  // 3 to 5: its save point records nothing, the page stays open
  anchor(second);      // 6
  line(second, "う");  // 7 to 9
  asmb::Program cleared = second;
  cleared.Rec(kClearPage);  // 10
  anchor(cleared);          // 11
  line(cleared, "え");      // 12 to 14, a new page
  const struct {
    const char* name;
    const asmb::Program& records;
    int32_t resume;
    std::string page;
  } cases[] = {
      {"an anchor after the first line", first, 0, "あい"},
      {"an anchor after the second line", second, 0, "あいう"},
      {"a new page after the anchor that followed it", cleared, 12, "え"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    body.mCLS();  // a new page
    ram.SAVE->sPtrFlag = false;
    ram.SAVE->sPtr = -1;
    RunToHalt(c.records);
    EXPECT_EQ(ram.SAVE->sPtr, c.resume);
    EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&body.Seq), c.page);
  }
}

TEST_F(VirtualMachineMessageTest, TheNameIsStyledByTheWindowThatHoldsIt) {
  body.CSS.fShadow = kRed;
  name.CSS.fShadow = kBlue;
  struct Case { bool framed; Color shadow; };
  for (const Case& c : {Case{false, kRed}, Case{true, kBlue}}) {
    name.EzBGFile = c.framed ? "f:80,20" : "";
    ASSERT_EQ(name.mNew(), "");
    asmb::Program p;
    p.Rec(kNameText, Message("アン")).Rec(kNameText, Message("ナ"));
    RunToHalt(p);
    EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&name.Seq), "アンナ");  // names add up
    EXPECT_EQ(name.Seq.Char[0].tShadow, c.shadow) << c.framed;
  }
}

TEST_F(VirtualMachineMessageTest, TheBodyGoesOnInTheValuesTheNameEndedWith) {
  body.Seq.TmpColor = kRed;
  body.Seq.TmpSize = 20;
  asmb::Program p;
  p.Rec(kBodyText, Message("あ"));
  RunToHalt(p);  // no name: the body keeps its own values
  EXPECT_EQ(body.Seq.Char[0].tColor, kRed);
  EXPECT_EQ(body.Seq.Char[0].TextSize, 20);

  asmb::Program named;
  named.Rec(kNameText, asmb::Inline(Text("ア") + Text("&c=255") + Text("&s=30") + Text("ン")))
      .Rec(kBodyText, Message("い"));
  RunToHalt(named);
  EXPECT_EQ(name.Seq.Char[0].tColor, kRed);  // the name started from the body's values
  EXPECT_EQ(name.Seq.Char[0].TextSize, 20);
  EXPECT_EQ(body.Seq.Char.back().tColor, kBlue);
  EXPECT_EQ(body.Seq.Char.back().TextSize, 30);
}

// A name hands the colour and size in which it ended on to the body, framed or not. A framed
// name begins in its window's own colour and size, which stay the name's; a name without a frame
// is the start of the body's text and begins in the body's values.
TEST_F(VirtualMachineMessageTest, TheBodyGoesOnInTheColourAndSizeInWhichTheNameEnded) {
  constexpr Color kWhite{255, 255, 255};
  constexpr Color kYellow{255, 255, 0};
  struct Case {
    bool framed;
    std::vector<std::string> name;  // the name's text, with its colour and size codes
    Color nameColour;
    int nameSize;
    Color bodyColour;
    int bodySize;
  };
  const Case cases[] = {
      {true, {"ア", "&c=255", "&s=30", "ン"}, kYellow, 18, kBlue, 30},
      {true, {"ア", "&c=255", "ン"}, kYellow, 18, kBlue, 22},
      {true, {"ア", "&s=30", "ン"}, kYellow, 18, kWhite, 30},
      {true, {"ア", "&c=255", "&d", "ン"}, kYellow, 18, kWhite, 22},
      {true, {"アン"}, kYellow, 18, kWhite, 22},
      {false, {"ア", "&c=255", "&s=30", "ン"}, kWhite, 22, kBlue, 30},
      {false, {"アン"}, kWhite, 22, kWhite, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.framed ? "framed " : "frameless ") + c.name[1 % c.name.size()]);
    name.EzBGFile = c.framed ? "f:80,20" : "";
    ASSERT_EQ(name.mNew(), "");
    std::string text;
    for (const std::string& part : c.name) text += Text(part);
    asmb::Program p;
    p.Rec(kClearPage).Rec(kBodyColour, Colour(kWhite)).Rec(kBodySize, Expr(Int(22)))
        .Rec(kNameColour, Colour(kYellow)).Rec(kNameSize, Expr(Int(18)))
        .Rec(kNameText, asmb::Inline(text)).Rec(kBodyText, Message("あ"));
    RunToHalt(p);
    ASSERT_EQ(name.Seq.Char.size(), 2u);
    EXPECT_EQ(name.Seq.Char[0].tColor, c.nameColour);
    EXPECT_EQ(name.Seq.Char[0].TextSize, c.nameSize);
    ASSERT_EQ(body.Seq.Char.size(), 1u);
    EXPECT_EQ(body.Seq.Char[0].tColor, c.bodyColour);
    EXPECT_EQ(body.Seq.Char[0].TextSize, c.bodySize);
  }
}

// Speakers one after another, each on a page of their own. A framed name begins in its window's
// own colour and size whatever an earlier name's words set, and hands the body only a colour or
// size other than those; the body's running values go on from page to page until its own words
// set them again. A frameless name begins in the body's running values. A name added on a
// continued page goes on in the name's running values.
TEST_F(VirtualMachineMessageTest, EverySpeakerOfAFramedNameWindowBeginsInItsOwnColourAndSize) {
  constexpr Color kWhite{255, 255, 255};
  constexpr Color kYellow{255, 255, 0};
  struct Look {
    Color colour;
    int size;
  };
  const Look yellow18{kYellow, 18}, white22{kWhite, 22}, blue30{kBlue, 30};
  using Words = std::vector<std::string>;  // text with its colour and size codes
  const Words mina = {"&c=255", "&s=30", "ミナ"};
  const Words yui = {"ユイ"};
  const Words text = {"あ"};
  const Words reset = {"あ", "&d", "&t", "い"};  // what &c& and &s& compile to
  struct Page {
    Words name, body;
    Look nameBegins;  // the first character this page adds to the name
    Look bodyEnds;    // the body's last character
    bool continued = false;  // no clear page before it
  };
  struct Case {
    const char* label;
    bool framed;
    std::vector<Page> pages;
  };
  const Case cases[] = {
      {"two", true, {{mina, text, blue30, blue30}, {yui, text, yellow18, blue30}}},
      {"two, reset", true, {{mina, reset, blue30, white22}, {yui, text, yellow18, white22}}},
      {"three",
       true,
       {{yui, text, yellow18, white22}, {mina, text, blue30, blue30}, {yui, text, yellow18, blue30}}},
      {"three, resets",
       true,
       {{mina, reset, blue30, white22}, {yui, reset, yellow18, white22},
        {mina, text, blue30, blue30}}},
      {"continued", true, {{mina, text, blue30, blue30}, {yui, text, blue30, blue30, true}}},
      {"frameless", false, {{mina, text, blue30, blue30}, {yui, text, blue30, blue30}}},
      {"frameless, reset", false, {{mina, reset, blue30, white22}, {yui, text, white22, white22}}},
  };
  auto inline_ = [](const Words& words) {
    std::string tokens;
    for (const std::string& w : words) tokens += Text(w);
    return asmb::Inline(tokens);
  };
  for (const Case& c : cases) {
    name.EzBGFile = c.framed ? "f:80,20" : "";
    ASSERT_EQ(name.mNew(), "");
    asmb::Program styles;
    styles.Rec(kBodyColour, Colour(kWhite)).Rec(kBodySize, Expr(Int(22)))
        .Rec(kNameColour, Colour(kYellow)).Rec(kNameSize, Expr(Int(18)));
    RunToHalt(styles);
    for (size_t n = 0; n < c.pages.size(); ++n) {
      SCOPED_TRACE(std::string(c.label) + ", page " + std::to_string(n + 1));
      const Page& page = c.pages[n];
      asmb::Program p;
      if (!page.continued) p.Rec(kClearPage);
      p.Rec(kNameText, inline_(page.name)).Rec(kBodyText, inline_(page.body));
      const size_t before = page.continued ? name.Seq.Char.size() : 0;
      RunToHalt(p);
      ASSERT_LT(before, name.Seq.Char.size());
      EXPECT_EQ(name.Seq.Char[before].tColor, page.nameBegins.colour);
      EXPECT_EQ(name.Seq.Char[before].TextSize, page.nameBegins.size);
      ASSERT_FALSE(body.Seq.Char.empty());
      EXPECT_EQ(body.Seq.Char.back().tColor, page.bodyEnds.colour);
      EXPECT_EQ(body.Seq.Char.back().TextSize, page.bodyEnds.size);
    }
  }
}

// A speaker part without characters marks the name window as holding the name but leaves
// its text empty; the body then keeps its own running values, even when the name's colour
// code changed the name's.
TEST_F(VirtualMachineMessageTest, ANameWithoutCharactersLeavesTheBodyItsOwnValues) {
  body.Seq.TmpColor = kRed;
  asmb::Program p;
  p.Rec(kNameText, Message("")).Rec(kNameText, asmb::Inline(Text("&c=255")))
      .Rec(kBodyText, Message("あ"));
  RunToHalt(p);
  EXPECT_TRUE(name.Ena);
  EXPECT_TRUE(name.Seq.Char.empty());
  EXPECT_EQ(name.Seq.TmpColor, kBlue);
  EXPECT_EQ(body.Seq.Char[0].tColor, kRed);
}

TEST_F(VirtualMachineMessageTest, NoNameHidesTheNameWindowOnlyOnANewPage) {
  TextRenderingLib::TSeqApd(name.Seq, name.CSS, "アン");
  for (bool stay : {true, false}) {
    name.Vis = name.Ena = true;
    body.TxtStay = stay;
    asmb::Program p;
    p.Rec(kNoName);
    RunToHalt(p);
    EXPECT_EQ(name.Vis, stay);
    EXPECT_EQ(name.Ena, stay);
    EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&name.Seq), "アン");  // never cleared here
  }
}

TEST_F(VirtualMachineMessageTest, ClearPageEmptiesBothPagesAndKeepsTheWindowsShown) {
  body.Vis = name.Vis = true;
  asmb::Program p;
  p.Rec(kNameText, asmb::Inline(Text("&c=255") + Text("アン"))).Rec(kBodyText, Message("あ"))
      .Rec(kStay, Num(1)).Rec(kClearPage);
  RunToHalt(p);
  for (const ObjTxtLayer* w : {&body, &name}) {
    EXPECT_TRUE(w->Seq.Char.empty());
    EXPECT_FALSE(w->Ena || w->TxtStay);
    EXPECT_TRUE(w->Vis);
    EXPECT_EQ(w->Seq.TmpColor, kBlue);
  }
}

TEST_F(VirtualMachineMessageTest, TheCursorIsCutAtOnceWithTheFrameCountSetBefore) {
  testsupport::PictureFolder data(files);
  data.Put("cur.png", platform::Picture::Create(40, 100, {0, 0, 0}));
  asmb::Program p;
  p.Rec(kCursorNop).Rec(kCursorFrames, Num(4)).Rec(kCursorImage, Item("cur.png"))
      .Rec(kCursorFrames, Num(6)).Rec(kCursorInterval, Num(12)).Rec(kCursorPlace, Num(1));
  RunToHalt(p);
  const ObjCursor& cursor = screen.Cur;
  EXPECT_EQ(cursor.Frames.size(), 4u);
  EXPECT_EQ(cursor.Frames[0].pAll.Height(), 25);
  EXPECT_EQ(cursor.Maximum, 6);  // for the next picture only
  EXPECT_EQ(cursor.Interval, 12);
  EXPECT_EQ(cursor.Place, 1);

  body.CSS.fSize = 30;
  asmb::Program builtIn;
  builtIn.Rec(kCursorImage, RawInt(0));  // no name: the built-in cursor
  RunToHalt(builtIn);
  EXPECT_EQ(cursor.FileName, "");
  EXPECT_EQ(cursor.Frames.size(), 8u);
  EXPECT_EQ(cursor.Frames[0].pAll.Width(), 30);
  EXPECT_EQ(cursor.Maximum, 8);
  EXPECT_EQ(cursor.Interval, 8);

  asmb::Program missing;
  missing.Rec(kCursorImage, Item("gone.png")).Rec(kHalt);
  Run(missing);
  EXPECT_EQ(errors, std::vector<std::string>{"画像メモリ確保失敗(Cursor.New:gone.png)"});
  EXPECT_TRUE(cursor.IsNil());
}

TEST_F(VirtualMachineMessageTest, MessageSettings) {
  asmb::Program p;
  p.Rec(0xA600, Num(1)).Rec(0xA601, Num(0)).Rec(0xA642, Colour(kRed))
      .Rec(0xA643, Colour(kBlue)).Rec(0xA681, Num(50)).Rec(0xA680, Num(3))
      .Rec(0xA683, Num(70)).Rec(0xA682, Num(4))
      .Rec(kEvalS, Expr(Text("アン"))).Rec(0xA6C0, Colour(kRed)).Rec(0xA6C0, Colour(kBlue))
      .Rec(kEvalS, Expr(Text("ボブ"))).Rec(0xA6C0, Colour(kRed));
  RunToHalt(p);
  const PrText& text = *ram.TEXT;
  EXPECT_EQ(text.HeadMode, 1);
  EXPECT_FALSE(text.Indent);
  EXPECT_EQ(text.BackLogColor, kRed);
  EXPECT_EQ(text.BackLogShadow, kBlue);
  EXPECT_EQ(text.MesEfx, (std::array<int32_t, 4>{3, 50, 4, 70}));
  EXPECT_EQ(text.LineCol, (std::map<std::string, Color>{{"アン", kBlue}, {"ボブ", kRed}}));
}

TEST_F(VirtualMachineMessageTest, UndefinedInstructionsOfTheMessageGroups) {
  for (uint16_t op : {0xA104, 0xA1CA, 0xA1E0, 0xA1FF, 0xA202, 0xA2D4, 0xA2E0, 0xA644, 0xA700,
                      0xA7CF, 0xA7E0, 0xAF01, 0xAF21}) {
    EXPECT_EQ(RunAlone(op, Num(1)), std::vector<std::string>{Undefined(0, op)});
  }
}

}  // namespace virtualmachinemessagetest
}  // namespace
