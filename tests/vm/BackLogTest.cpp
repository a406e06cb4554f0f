#include <gtest/gtest.h>

#include "screen/TextRenderingLib.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "vm/VirtualMachine.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace backlogtest {

using asmb::Expr;
using asmb::Int;
using asmb::RawInt;
using asmb::Text;
using platform::Color;

enum : uint16_t {
  kNop = 0x1002, kHalt = 0x1F00, kWaitClick = 0x2001, kWaitTrack = 0x2112, kJump = 0x3000,
  kAnchor = 0x300F, kChooseButton = 0x3800, kChooseLine = 0x3880, kBodyText = 0xA180,
  kClearPage = 0xA181, kSavePoint = 0xA188, kShow = 0xA189, kStay = 0xA18F, kBodyColour = 0xA1C2,
  kNameText = 0xA280, kNoName = 0xA281,
};

const std::string kRefusal = "≪これ以上戻れません≫";
constexpr Color kGrey{192, 192, 192};
constexpr Color kBlue{0, 0, 255};

std::string Message(std::string_view text) { return asmb::Inline(Text(text)); }

class BackLogTest : public testsupport::GameFixture {
 protected:
  // One record of a program whose only interesting records are named by `ops`.
  static asmb::Program Records(const std::vector<uint16_t>& ops) {
    asmb::Program p;
    for (uint16_t op : ops) p.Rec(op);
    return p;
  }
  // The main window's page back: the walk, then the page after its opening marker.
  std::string PageBack() {
    const std::string error = vm.ExeBack();
    if (!error.empty()) return error;
    const int32_t kept = vm.tLine;
    ++vm.tLine;
    vm.GetMesText();
    vm.tLine = kept;
    return "";
  }
  std::string Body() const { return TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq); }
  std::string Name() const { return TextRenderingLib::TSeqGetRawTxt(&screen.LT[1].Seq); }
};

TEST_F(BackLogTest, TheWalkStopsOnThePageOpeningMarker) {
  struct Case { std::vector<uint16_t> ops; int32_t from; std::string error; int32_t to; };
  const Case cases[] = {
      {{kNop, kNop}, 0, kRefusal, 0},                    // at the first instruction
      {{kNop, kNop, kNop, kNop}, 3, "", 0},              // nothing below: the bank's start
      {{kNop, kClearPage, kNop, kNop}, 3, "", 1},
      {{kClearPage, kNop, kClearPage}, 2, "", 0},        // the starting marker is not examined
      {{kNop, kJump, kNop}, 2, kRefusal, 2},             // a barrier right below refuses
      {{kNop, kAnchor, kNop}, 2, kRefusal, 2},
      {{kNop, kChooseButton, kNop}, 2, kRefusal, 2},
      {{kNop, kChooseLine, kNop}, 2, kRefusal, 2},
      {{kNop, kAnchor, kNop, kNop}, 3, "", 1},           // further down it opens the page
      {{kNop, kChooseLine, kClearPage, kNop}, 3, "", 2},
  };
  for (const Case& c : cases) {
    Load(Records(c.ops));
    vm.tLine = c.from;
    EXPECT_EQ(vm.ExeBack(), c.error) << c.from << " " << c.ops.size();
    EXPECT_EQ(vm.tLine, c.to) << c.from << " " << c.ops.size();
  }
}

TEST_F(BackLogTest, TheRefusalIsTheTextSettingsLine) {
  ram.TEXT->BackLogError = "もう戻れない";
  Load(Records({kJump, kNop}));
  vm.tLine = 1;
  EXPECT_EQ(vm.ExeBack(), "もう戻れない");
}

TEST_F(BackLogTest, APageIsDecodedInTheBackLogColoursWithoutRunningAnything) {
  ram.TEXT->BackLogColor = kGrey;
  ram.TEXT->BackLogShadow = kBlue;
  screen.LT[0].CSS.fSize = 22;
  screen.LT[0].Seq.TmpSize = 40;
  asmb::Program p;
  p.Rec(kClearPage)                                                     // 0
      .Rec(kSavePoint).Rec(kNameText, Message("アン"))                  // 1, 2
      .Rec(kBodyColour, Expr(Int(0xFF0000)))                            // 3: not run
      .Rec(kBodyText, asmb::Inline(Text("あ") + Text("&c=255") + Text("い") + Text("&d") +
                                   Text("う")))                         // 4
      .Rec(kStay, Expr(Int(1))).Rec(kShow).Rec(kClearPage).Rec(kHalt);  // 5 to 8
  Load(p);
  vm.Back.EntryTruePtr = 8;
  vm.tLine = 1;
  vm.GetMesText();
  EXPECT_EQ(vm.tLine, 7);  // on the page's closing clear page
  EXPECT_EQ(Name(), "アン");
  EXPECT_EQ(Body(), "あいう");
  const std::vector<StyledChar>& chars = screen.LT[0].Seq.Char;
  EXPECT_EQ(chars[0].tColor, kGrey);
  EXPECT_EQ(chars[1].tColor, kBlue);  // an inline colour shows as written
  EXPECT_EQ(chars[2].tColor, kGrey);  // its reset returns to the back-log colour
  EXPECT_EQ(chars[0].tShadow, kBlue);
  EXPECT_EQ(chars[0].TextSize, 22);   // the window's size, not the running one
  EXPECT_TRUE(screen.LT[1].Ena);
  EXPECT_EQ(screen.LT[0].CSS.fColor, (Color{255, 255, 255}));  // the style is not changed
  EXPECT_EQ(screen.LT[0].CSS.fShadow, (Color{0, 0, 0}));
  EXPECT_FALSE(screen.LT[0].TxtStay);    // the stay flag was not run
  EXPECT_EQ(vm.yErr, "");
}

TEST_F(BackLogTest, DecodingStopsAfterTheInstructionWhereTheBackLogOpened) {
  asmb::Program p;
  p.Rec(kBodyText, Message("あ")).Rec(kBodyText, Message("い")).Rec(kBodyText, Message("う"))
      .Rec(kBodyText, Message("え"));
  Load(p);
  vm.Back.EntryTruePtr = 2;
  vm.tLine = 0;
  vm.GetMesText();
  EXPECT_EQ(Body(), "あいう");
  EXPECT_EQ(vm.tLine, 3);
  // Opened at the bank's last instruction, the walk ends with the bank.
  vm.Back.EntryTruePtr = 1000;
  vm.tLine = 2;
  vm.GetMesText();
  EXPECT_EQ(Body(), "うえ");
  EXPECT_EQ(vm.tLine, 4);
}

// Two lines joined by the continuation mark: no clear page between them, so one page holds
// both lines, and their names add up as they did in play.
TEST_F(BackLogTest, AContinuedPageIsDecodedWholeWithBothNames) {
  asmb::Program p;
  p.Rec(kClearPage)                                                               // 0
      .Rec(kSavePoint).Rec(kNameText, Message("アン")).Rec(kBodyText, Message("いち"))
      .Rec(kStay, Expr(Int(1))).Rec(kShow).Rec(kWaitClick)                          // 1 to 6
      .Rec(kSavePoint).Rec(kNameText, Message("と")).Rec(kBodyText, Message("に"))
      .Rec(kStay, Expr(Int(1))).Rec(kShow).Rec(kWaitClick).Rec(kClearPage);        // 7 to 13
  Load(p);
  vm.Back.EntryTruePtr = 13;
  vm.tLine = 13;
  ASSERT_EQ(PageBack(), "");
  EXPECT_EQ(vm.tLine, 0);
  EXPECT_EQ(Name(), "アンと");
  EXPECT_EQ(Body(), "いちに");
  EXPECT_TRUE(screen.LT[1].Ena);
}

TEST_F(BackLogTest, APageWithoutNameLeavesTheNameWindowEmpty) {
  TextRenderingLib::TSeqApd(screen.LT[1].Seq, screen.LT[1].CSS, "前");
  screen.LT[1].Ena = true;
  asmb::Program p;
  p.Rec(kSavePoint).Rec(kNoName).Rec(kBodyText, Message("あ")).Rec(kClearPage);
  Load(p);
  vm.Back.EntryTruePtr = 3;
  vm.tLine = 0;
  vm.GetMesText();
  EXPECT_EQ(Name(), "");
  EXPECT_FALSE(screen.LT[1].Ena);
  EXPECT_EQ(Body(), "あ");
}

TEST_F(BackLogTest, TheNameTakesTheStyleOfTheWindowThatHoldsIt) {
  ram.TEXT->BackLogColor = kGrey;
  ram.TEXT->BackLogShadow = kBlue;
  ObjTxtLayer& name = screen.LT[1];
  screen.LT[0].CSS.fSize = 20;
  name.CSS.fSize = 30;
  name.CSS.fStyle = 2;
  asmb::Program p;
  p.Rec(kNameText, Message("アン")).Rec(kClearPage);
  Load(p);
  vm.Back.EntryTruePtr = 1;
  struct Case { std::string frame; int32_t size; int32_t look; };
  for (const Case& c : {Case{"", 20, 1}, Case{"f:100,30", 30, 2}}) {
    name.EzBGFile = c.frame;
    ASSERT_EQ(name.mNew(), "");
    vm.tLine = 0;
    vm.GetMesText();
    ASSERT_EQ(Name(), "アン");
    EXPECT_EQ(name.Seq.Char[0].TextSize, c.size) << c.frame;
    EXPECT_EQ(name.Seq.Char[0].tStyle, c.look) << c.frame;
    EXPECT_EQ(name.Seq.Char[0].tColor, kGrey) << c.frame;
    EXPECT_EQ(name.Seq.Char[0].tShadow, kBlue) << c.frame;
  }
}

// Two pages played by the machine; the back log opens at the second page's display.
TEST_F(BackLogTest, PagingBackAndForthShowsThePlayedPagesAndClosesAtTheResumePoint) {
  asmb::Program p;
  p.Rec(kAnchor, Expr(Text("main.txt@")))                                       // 0
      .Rec(kSavePoint).Rec(kNameText, Message("アン")).Rec(kBodyText, Message("いち"))
      .Rec(kStay, Expr(Int(1))).Rec(kShow).Rec(kClearPage)                      // 1 to 6
      .Rec(kSavePoint).Rec(kNoName).Rec(kBodyText, Message("に"))
      .Rec(kStay, Expr(Int(1))).Rec(kShow).Rec(kClearPage).Rec(kHalt);          // 7 to 13
  Load(p);
  vm.Main();
  vm.Main();
  ASSERT_EQ(window.calls, (std::vector<std::string>{"mMesText", "mMesText"}));
  ASSERT_EQ(vm.tLine, 12);
  vm.Back.EntryPtr = ram.SAVE->sPtr;
  vm.Back.EntryTruePtr = vm.tLine;
  ASSERT_EQ(vm.Back.EntryPtr, 7);

  ASSERT_EQ(PageBack(), "");  // the page on the screen, in the back-log colours
  EXPECT_EQ(vm.tLine, 6);
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(Body(), "に");
  EXPECT_EQ(screen.LT[0].Seq.Char[0].tColor, ram.TEXT->BackLogColor);
  ASSERT_EQ(PageBack(), "");
  EXPECT_EQ(vm.tLine, 0);  // the anchor opened the first page
  EXPECT_EQ(Name(), "アン");
  EXPECT_EQ(Body(), "いち");
  EXPECT_EQ(PageBack(), kRefusal);
  EXPECT_EQ(vm.tLine, 0);

  // Forward: one past the marker, while that is not past the resume point.
  std::vector<std::string> pages;
  while (++vm.tLine <= vm.Back.EntryPtr) {
    vm.GetMesText();
    pages.push_back(Name() + Body());
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"アンいち", "に"}));
  // Closing empties the windows back to their styles' running values and plays the page
  // again from its save point.
  for (ObjTxtLayer& w : screen.LT) {
    w.mCLS();
    w.Seq.TmpColor = w.CSS.fColor;
    w.Seq.TmpSize = w.CSS.fSize;
  }
  vm.tLine = vm.Back.EntryPtr;
  vm.Main();
  EXPECT_EQ(vm.tLine, 12);
  EXPECT_EQ(Body(), "に");
  EXPECT_EQ(screen.LT[0].Seq.Char[0].tColor, screen.LT[0].CSS.fColor);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace backlogtest
}  // namespace
