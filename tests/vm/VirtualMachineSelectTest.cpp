// Choices as the scenario runs them: items built one by one, the choice opened (the machine
// yields), the main window's end of the choice simulated as it leaves the chosen ID in
// ControlMgr::SelBIndex, and the case records running only the chosen branch.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "support/ButtonSheet.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"
#include "vm/VirtualMachine.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace virtualmachineselecttest {

using asmb::Expr;
using asmb::Int;
using asmb::RawInt;
using asmb::Text;
using platform::Color;

// The opcodes as the code generator writes them.
enum : uint16_t {
  // The 0x38xx records create items, open a choice and select its branch, the 0x39xx ones set
  // attributes of the item made last, and the 0x3Axx ones set the look shared by selection lines.
  // The label style opcodes, 0x39C0 to 0x39D3, appear as plain numbers in the tests that use them.
  kLoadA = 0x1010, kLoadB = 0x1011, kEvalA = 0x1018, kHalt = 0x1F00, kSetInt = 0x4000,
  kEndIf = 0x4101, kChooseButton = 0x3800, kBuild = 0x3801, kNewButton = 0x3802,
  kChooseLine = 0x3880, kNewLine = 0x3882, kCase = 0x38FF, kId = 0x3900, kKey = 0x390E,
  kEnabled = 0x390F, kLeft = 0x3918, kTop = 0x3919, kCaption = 0x3980, kIconPreview = 0x3991,
  kIconLeft = 0x3998, kIconTop = 0x3999, kOverSound = 0x39A0, kPushSound = 0x39A1,
  kHighlight = 0x3A10, kDisabledColour = 0x3A11, kOpacity = 0x3A28,
};

// Resource items of the test's data folder.
enum : int32_t { kSheet = 1, kTiny = 2, kSound = 3, kNoSound = 4, kNoSheet = 5 };

// Names an opcode in a failure message. The cast makes a negative value print as its two's
// complement, at most 16 digits, so the buffer of 24 holds the text and its terminator.
std::string Hex(int64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(v));
  return text;
}

// Gives each test a data folder with a usable sheet, a sheet too small to cut and one sound, plus
// builders that append the records of an item or a branch. The builders have fixed lengths, three
// records for an item and four for a branch, and the tests rely on these when they compare
// vm.tLine with a number.
class VirtualMachineSelectTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The sizes are those of one cell, not of the whole picture: a button built from this sheet
    // reports 100 by 40.
    root.Write("data/sheet.png", testsupport::ButtonSheetPng(100, 40));
    root.Write("data/tiny.png", platform::PictureTools::Encode(
                                    platform::Picture::Create(1, 1, Color{}), "PNG"));
    root.Write("data/over.wav", "RIFF");
    ASSERT_EQ(files.Init(platform::FolderItem(root.Path())), "");
    // The position in this list is the resource number of the enum above, so the empty entry at 0
    // keeps kSheet at 1. The last two names have no file in the folder, which is what makes
    // kNoSound and kNoSheet fail to open.
    files.Arc.Path = {"", "sheet.png", "tiny.png", "over.wav", "none.wav", "none.png"};
    ASSERT_EQ(screen.Init(640, 480), "");
    r = vm.cV.vIndex("%r", true);
  }

  // A button as the generator writes it: sheet, ID, build.
  static void Button(asmb::Program& p, int32_t id, int32_t sheet = kSheet) {
    // kNewButton must come first, since the ID and the build apply to the newest item. A single
    // button fills records 0 to 2, so the record after it has index 3.
    p.Rec(kNewButton, RawInt(sheet)).Rec(kId, RawInt(id)).Rec(kBuild);
  }
  // A line has no build record; its caption takes that place, which keeps it three records long
  // like a button.
  static void Line(asmb::Program& p, int32_t id, const std::string& caption) {
    p.Rec(kNewLine).Rec(kId, RawInt(id)).Rec(kCaption, asmb::Inline(Text(caption)));
  }
  // The case of an ID whose branch adds `value` to %r.
  void Branch(asmb::Program& p, int32_t id, int32_t value) const {
    // Register A holds the assignment mode, 1 for adding, and B the index of the variable. Because
    // branches add, the sum left in %r tells which of them ran: 1010 means 1000 and 10.
    p.Rec(kCase, RawInt(id)).Rec(kLoadA, RawInt(1)).Rec(kLoadB, RawInt(r));
    p.Rec(kSetInt, Expr(Int(value)));
  }
  // Executes the next `n` instructions one by one.
  void Step(int n) {
    // The result of mCore is dropped, so stepping goes on even past an instruction that yields. A
    // test that needs to see the yield calls mCore itself.
    for (int i = 0; i < n; ++i) vm.mCore();
  }
  // What the main window does when the chosen item has blinked: the item's ID for the cases,
  // the items gone, and the machine resumed.
  void Choose(int32_t id) {
    // The ID has to be stored apart from the items, because they are deleted before the machine
    // resumes and the cases compare against SelBIndex only then.
    controls.SelBIndex = id;
    controls.SelbDeleteAll();
    vm.Main();
  }
  int32_t R() const { return vm.cV.vInt[size_t(r)]; }

  testsupport::TempDir root;
  int32_t r = 0;
};

TEST_F(VirtualMachineSelectTest, TheChosenIdRunsItsCaseAndSkipsTheOthers) {
  struct Case { int32_t chosen; int32_t want; };
  // An ID without case runs no branch; nor does a case reached with no choice (-1).
  for (const Case& c : {Case{0, 1}, Case{1, 10}, Case{2, 100}, Case{7, 0}, Case{-1, 0}}) {
    asmb::Program p;
    Button(p, 0);
    Button(p, 1);
    Button(p, 2);
    // A and B become the two numbers passed to mDrawStart when the buttons open, hence the "5 300"
    // in the expected call.
    p.Rec(kLoadA, RawInt(5)).Rec(kLoadB, RawInt(300)).Rec(kChooseButton);
    // Three buttons and two loads put kChooseButton at 11 and the first case at 12. The three
    // branches fill 12 to 23, so the end record is 24 and the halt 25.
    const int32_t firstCase = p.Count();
    Branch(p, 0, 1);
    Branch(p, 1, 10);
    Branch(p, 2, 100);
    const int32_t end = p.Count();
    p.Rec(kEndIf).Rec(kHalt);
    // The fixture lives through all five passes, so the sum and the recorded window calls must be
    // emptied or a pass would see those of the one before.
    vm.cV.vInt[size_t(r)] = 0;
    window.calls.clear();
    Run(p);
    // The choice is open: the machine waits at the first case for the main window.
    ASSERT_EQ(vm.tLine, firstCase);
    ASSERT_EQ(controls.SelB.size(), 3u);
    EXPECT_EQ(window.Status, PresentStatus::ChoiceAppearing);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"mDrawStart 5 300 640x480"}));
    Choose(c.chosen);
    EXPECT_EQ(R(), c.want) << c.chosen;
    // A halt leaves tLine on its own index, which is end + 1 here.
    EXPECT_EQ(vm.tLine, end + 1) << "halted after the end record";
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

TEST_F(VirtualMachineSelectTest, ItemsWithTheSameIdRunTheSameBranch) {
  asmb::Program p;
  Button(p, 4);
  Button(p, 4);
  p.Rec(kChooseButton);
  Branch(p, 3, 1);
  Branch(p, 4, 10);
  p.Rec(kEndIf).Rec(kHalt);
  Run(p);
  // The second item is chosen, at position 1 but with ID 4. Branch 3 is skipped and branch 4 adds
  // 10, so it is the ID that counts and not the position. It must be read before the items are
  // deleted.
  controls.SelBIndex = controls.SelB[1].ID;
  controls.SelbDeleteAll();
  vm.Main();
  EXPECT_EQ(R(), 10);
}

TEST_F(VirtualMachineSelectTest, BuiltButtonsStayHiddenUntilTheChoiceOpens) {
  asmb::Program p;
  Button(p, 0);
  p.Rec(kChooseButton).Rec(kHalt);
  // The program is only loaded, not run, so that the state between building the button and opening
  // the choice can be looked at.
  p.Into(vm.SNA.sMain());
  Step(3);
  ASSERT_EQ(controls.SelB.size(), 1u);
  const ObjSelButton& item = controls.SelB[0];
  EXPECT_EQ(item.CellWidth(), 100);
  EXPECT_EQ(item.CellHeight(), 40);
  EXPECT_TRUE(item.Ena);
  EXPECT_FALSE(item.Vis);
  // Leftovers of an earlier choice are planted here; the -1 and 0 expected below can then only
  // come from the opening itself.
  controls.SelBIndex = 6;
  controls.SelBLastLeft = 70;
  EXPECT_FALSE(vm.mCore());  // the choice yields
  EXPECT_EQ(vm.tLine, 4);
  EXPECT_TRUE(item.Vis);
  EXPECT_EQ(controls.SelBIndex, -1);
  EXPECT_EQ(controls.SelBLastLeft, 0);
  // The items are drawn over the layers into the screen the transition goes to.
  EXPECT_EQ(screen.GWDraw.Pixel(5, 5), testsupport::Argb(testsupport::kSheetColours[0]));
}

TEST_F(VirtualMachineSelectTest, TheFirstItemOfAChoiceOffersTheSavePoint) {
  for (bool lines : {false, true}) {
    controls.SelbDeleteAll();
    // A line choice is laid out in the body window, so that layer needs a picture and an
    // initialised style before kChooseLine runs.
    screen.LT[0].Frame.pRaw = platform::Picture::Create(600, 160, Color{});
    TextRenderingLib::CSSInitialize(screen.LT[0].CSS);
    asmb::Program p;
    // This record takes index 0, so the first item begins at 1 and a newly recorded save point can
    // be told from the old one at 0.
    p.Rec(kHalt);  // a save point recorded before the choice
    if (lines) {
      Line(p, 0, "a");
      Line(p, 1, "b");
      p.Rec(kChooseLine);
    } else {
      Button(p, 0);
      Button(p, 1);
      p.Rec(kChooseButton);
    }
    p.Into(vm.SNA.sMain());
    SaveLocal& save = *ram.SAVE;
    save.sPtr = 0;
    save.sPtrFlag = true;
    vm.tLine = 1;
    // Only the record that creates the item runs. With sPtrFlag already set it must leave sPtr at
    // 0.
    Step(1);
    EXPECT_EQ(save.sPtr, 0) << "recorded before: the first item records nothing";
    save.sPtrFlag = false;
    save.Changed = false;
    vm.tLine = 1;
    // Without this the item made by the single step above would still exist, and the next one
    // would not count as the first of its choice.
    controls.SelbDeleteAll();
    // Records 1 to 3 make up the whole first item; the save point is index 1, the record that
    // starts it. The next three steps cover the second item, 4 to 6, and leave the machine on the
    // opening record at 7.
    Step(3);
    EXPECT_EQ(save.sPtr, 1) << lines;
    EXPECT_TRUE(save.sPtrFlag && save.Changed);
    save.sPtrFlag = false;  // the second item does not offer its line
    Step(3);
    EXPECT_FALSE(save.sPtrFlag) << lines;
    EXPECT_EQ(save.sPtr, 1);
    // Opening the choice clears the flag, so the next save point records its own line.
    save.sPtrFlag = true;
    EXPECT_FALSE(vm.mCore());
    EXPECT_FALSE(save.sPtrFlag);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

TEST_F(VirtualMachineSelectTest, AnEndRecordInsideABranchEndsTheSkipOfAnEarlierCase) {
  asmb::Program p;
  Button(p, 0);
  Button(p, 1);
  p.Rec(kChooseButton);
  Branch(p, 0, 1);
  // With ID 1 chosen, case 0 at record 7 does not match and skips ahead only as far as this end
  // record at 11. The addition of 1000 behind it therefore runs, then case 1 matches and adds 10,
  // giving 1010.
  p.Rec(kEndIf);  // a block of the branch's own: choices do not nest
  p.Rec(kLoadA, RawInt(1)).Rec(kLoadB, RawInt(r)).Rec(kSetInt, Expr(Int(1000)));
  Branch(p, 1, 10);
  p.Rec(kEndIf).Rec(kHalt);
  Run(p);
  Choose(1);
  EXPECT_EQ(R(), 1010);
}

TEST_F(VirtualMachineSelectTest, ASkipWithoutEndRecordRunsPastTheEndOfTheScenario) {
  asmb::Program p;
  Button(p, 0);
  p.Rec(kChooseButton);
  Branch(p, 0, 1);
  Run(p);
  // No case has ID 5, and the skip from case 0 finds neither another case nor an end record to
  // stop at.
  Choose(5);
  EXPECT_EQ(errors, (std::vector<std::string>{"テキストファイルの終端に達しました(VM:Main)"}));
}

TEST_F(VirtualMachineSelectTest, PositionsCountFromTheItemPlacedLast) {
  struct Case { int32_t mode, value, want; };
  // The first button sits at 50. Mode 0 takes the value as it is, mode 1 adds it to that base, 50
  // + 100 = 150, and mode 2 subtracts it, 50 - 100 = -50. The last pass leaves -50 as the base,
  // which the check after the loop depends on.
  for (const Case& c : {Case{0, 100, 100}, Case{1, 100, 150}, Case{2, 100, -50}}) {
    controls.SelbDeleteAll();
    controls.SelBLastLeft = controls.SelBLastTop = 0;  // as a new choice leaves them
    asmb::Program p;
    Button(p, 0);
    p.Rec(kLoadA, RawInt(0)).Rec(kLeft, Expr(Int(50)));
    Button(p, 1);
    p.Rec(kLoadA, RawInt(c.mode)).Rec(kLeft, Expr(Int(c.value)));
    p.Rec(kLoadA, RawInt(1)).Rec(kTop, Expr(Int(7))).Rec(kHalt);
    Run(p);
    const ObjSelButton& item = controls.SelB[1];
    EXPECT_EQ(item.Pos.Left, c.want) << c.mode;
    EXPECT_EQ(controls.SelBLastLeft, c.want) << c.mode;
    // Only vertically from the item before: top 0 + 7.
    EXPECT_EQ(item.Pos.Top, 7);
    EXPECT_EQ(controls.SelBLastTop, 7);
  }
  // An item positioned only vertically leaves the horizontal base alone.
  asmb::Program p;
  Button(p, 2);
  p.Rec(kLoadA, RawInt(0)).Rec(kTop, Expr(Int(30))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(controls.SelB.back().Pos.Left, 0);
  EXPECT_EQ(controls.SelBLastLeft, -50);
  EXPECT_EQ(controls.SelBLastTop, 30);
}

TEST_F(VirtualMachineSelectTest, AlignmentWordsResolveAgainstTheScreenAndTheCell) {
  asmb::Program p;
  Button(p, 0);
  p.Rec(kLoadA, RawInt(0)).Rec(kLeft, Expr(asmb::System(0x1031)));   // &c
  p.Rec(kLoadA, RawInt(0)).Rec(kTop, Expr(asmb::System(0x1032)));    // &r
  // The same word as in the line above, but evaluated into a register. It gives 0 and not 440, so
  // the frame set for a position must not outlast that position.
  p.Rec(kEvalA, Expr(asmb::System(0x1032))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(controls.SelB[0].Pos.Left, 270);  // (640 - 100) / 2
  EXPECT_EQ(controls.SelB[0].Pos.Top, 440);   // 480 - 40
  EXPECT_EQ(vm.xA, 0) << "outside a position the frame is reset";
}

TEST_F(VirtualMachineSelectTest, TheAttributesGoToTheNewestItem) {
  platform::Picture thumbnail = platform::Picture::Create(16, 12, Color{1, 2, 3});
  // kIconPreview takes its image from this picture, the one held for the load preview, and marks
  // the icon's file as ":T" in place of a path.
  ram.SAVE->LBuf.Pct = thumbnail;
  asmb::Program p;
  Button(p, 0);
  Button(p, 9);
  // All attributes are written after both buttons exist, so they belong to ID 9 and the first
  // button keeps its key of 0. In the text colour the high byte is red: 0xFF8000 becomes 255, 128,
  // 0.
  p.Rec(kKey, Expr(Int(97))).Rec(kEnabled, Expr(Int(0)))
      .Rec(kIconPreview).Rec(kIconLeft, Expr(Int(4))).Rec(kIconTop, Expr(Int(6)))
      .Rec(kOverSound, RawInt(kSound)).Rec(kPushSound, RawInt(kNoSound))
      .Rec(0x39C0, Expr(Int(30))).Rec(0x39C2, Expr(Int(0xFF8000)))
      .Rec(kCaption, asmb::Inline(Text("Yes")))
      .Rec(kHalt);
  Run(p);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(controls.SelB[0].AccKey, 0);
  const ObjSelButton& item = controls.SelB[1];
  EXPECT_EQ(item.ID, 9);
  EXPECT_EQ(item.AccKey, 97);
  EXPECT_FALSE(item.Ena);
  EXPECT_EQ(item.Ico.File, ":T");
  EXPECT_EQ(item.Ico.Img.Pixel(0, 0), thumbnail.Pixel(0, 0));
  EXPECT_EQ(item.Ico.Left, 4);
  EXPECT_EQ(item.Ico.Top, 6);
  ASSERT_TRUE(item.mOver);
  EXPECT_EQ(item.mOver->path, "over.wav");
  EXPECT_FALSE(item.mPush) << "a sound that cannot be opened leaves the item silent";
  // The label takes the style set before it.
  ASSERT_EQ(item.tSeq.Char.size(), 3u);
  // The label stores the ASCII letters in their full-width forms.
  EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&item.tSeq), "Ｙｅｓ");
  EXPECT_EQ(item.tSeq.Char[0].TextSize, 30);
  EXPECT_EQ(item.tSeq.Char[0].tColor, (Color{255, 128, 0}));
}

TEST_F(VirtualMachineSelectTest, TheIconOfAClearedPreviewIsNone) {
  asmb::Program p;
  Button(p, 0);
  p.Rec(kIconPreview).Rec(kHalt);
  Run(p);
  EXPECT_TRUE(controls.SelB[0].Ico.Img.IsNull());
  EXPECT_EQ(controls.SelB[0].Ico.File, ":T");
  // A new label replaces the one before.
  asmb::Program q;
  // Running a second program keeps the items of the first, so both captions go to the button made
  // above.
  q.Rec(kCaption, asmb::Inline(Text("a"))).Rec(kCaption, asmb::Inline(Text("b"))).Rec(kHalt);
  Run(q);
  EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&controls.SelB[0].tSeq), "ｂ");
}

TEST_F(VirtualMachineSelectTest, StyleSettingsOfTheLabel) {
  using Field = int32_t CSStext::*;
  struct Case { uint16_t op; Field field; };
  // Each field gets its own number, counted up from 41, so a setting stored in the wrong field
  // shows. The text size comes last and gets 41 + 10 = 51, the number TmpSize is checked for;
  // moving or adding a row changes it.
  const Case cases[] = {
      {0x39C1, &CSStext::fStyle},  {0x39C4, &CSStext::fSpacing}, {0x39C5, &CSStext::lHeight},
      {0x39C6, &CSStext::AlignH},  {0x39C7, &CSStext::AlignV},   {0x39C9, &CSStext::lBreak},
      {0x39D0, &CSStext::pLeft},   {0x39D1, &CSStext::pTop},     {0x39D2, &CSStext::pRight},
      {0x39D3, &CSStext::pBottom}, {0x39C0, &CSStext::fSize},
  };
  asmb::Program p;
  Button(p, 0);
  int32_t value = 41;
  for (const Case& c : cases) p.Rec(c.op, Expr(Int(value++)));
  p.Rec(0x39C3, Expr(Int(0x010203))).Rec(kHalt);
  Run(p);
  ASSERT_TRUE(errors.empty()) << errors.front();
  const ObjSelButton& item = controls.SelB[0];
  value = 41;
  for (const Case& c : cases) EXPECT_EQ(item.tCSS.*c.field, value++) << Hex(c.op);
  EXPECT_EQ(item.tSeq.TmpSize, 51);
  EXPECT_EQ(item.tCSS.fShadow, (Color{1, 2, 3}));

  // A direction brings its vertical alignment.
  for (const auto& [dir, align] : {std::pair{1, 0}, std::pair{0, 2}, std::pair{5, 2}}) {
    asmb::Program q;
    // The vertical alignment is first set to 1, a value none of the three directions expects, so
    // the result must come from the direction record that follows.
    q.Rec(0x39C7, Expr(Int(1))).Rec(0x39C8, Expr(Int(dir))).Rec(kHalt);
    Run(q);
    EXPECT_EQ(item.tCSS.Dir, dir);
    EXPECT_EQ(item.tCSS.AlignV, align) << dir;
  }
}

TEST_F(VirtualMachineSelectTest, ALineChoiceOpensInTheBodyWindowAndBranches) {
  ObjTxtLayer& body = screen.LT[0];
  TextRenderingLib::CSSInitialize(body.CSS);
  body.Frame.pRaw = platform::Picture::Create(600, 160, Color{});
  body.Left = 20;
  body.Top = 300;
  body.CSS.pLeft = body.CSS.pRight = 16;
  body.CSS.pTop = body.CSS.pBottom = 12;
  asmb::Program p;
  Line(p, 0, "はい");
  Line(p, 1, "いいえ");
  p.Rec(kChooseLine);
  Branch(p, 0, 1);
  Branch(p, 1, 10);
  p.Rec(kEndIf).Rec(kHalt);
  Run(p);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(controls.SelB.size(), 2u);
  EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&controls.SelB[1].tSeq), "いいえ");
  // The window's corner plus its padding, less one pixel: 20 + 16 - 1 = 35 across and 300 + 12 - 1
  // = 311 down. The second line follows 36 pixels lower.
  EXPECT_EQ(controls.SelB[0].Pos.Left, 35);
  EXPECT_EQ(controls.SelB[0].Pos.Top, 311);
  EXPECT_EQ(controls.SelB[1].Pos.Top, 347);
  EXPECT_TRUE(controls.SelB[1].Vis && controls.SelB[1].Ena);
  EXPECT_TRUE(body.Vis);
  // Unlike buttons, which pass through ChoiceAppearing with a transition, a line choice is ready
  // at once and only has the window refreshed.
  EXPECT_EQ(window.Status, PresentStatus::Choice);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"RefWin"}));
  EXPECT_EQ(vm.tLine, 7);
  Choose(controls.SelB[1].ID);
  EXPECT_EQ(R(), 10);
}

TEST_F(VirtualMachineSelectTest, OpeningAChoiceEndsSkippingAsThePlayerAsked) {
  struct Case { bool resetNext, resetAuto, readAfter, autoAfter; };
  // The two settings act independently: each pass turns on one of them, and only the mode
  // belonging to it is ended.
  const Case cases[] = {{true, false, false, true}, {false, true, true, false}};
  for (const Case& c : cases) {
    PrMenuItem& menu = *ram.MENU;
    menu.kNextRead = true;
    menu.kAuto = true;
    menu.SkpResetNext = c.resetNext;
    menu.SkpResetAuto = c.resetAuto;
    asmb::Program p;
    Button(p, 0);
    p.Rec(kChooseButton).Rec(kHalt);
    Run(p);
    EXPECT_EQ(vm.tLine, 4) << "the choice yields also while skipping";
    EXPECT_EQ(menu.kNextRead, c.readAfter);
    EXPECT_EQ(menu.kAuto, c.autoAfter);
  }
}

// A choice whose items were all written under conditions that did not hold: nothing opens,
// nothing waits, no case runs (not even the one an earlier choice's answer would pick), and
// the skip and auto modes run on. Both kinds of choice alike.
TEST_F(VirtualMachineSelectTest, AChoiceWithoutItemsGoesOnPastItsCases) {
  for (const uint16_t start : {uint16_t(kChooseLine), uint16_t(kChooseButton)}) {
    NewRun();
    PrMenuItem& menu = *ram.MENU;
    menu.kNextRead = menu.kNextSel = menu.kAuto = true;
    // Both settings are on, so a choice that opened would end the skip and auto modes. That they
    // are still on afterwards shows that none did.
    menu.SkpResetNext = menu.SkpResetAuto = true;
    vm.cV.vInt[size_t(r)] = 0;
    window.calls.clear();
    window.Status = PresentStatus::Idle;
    controls.SelBIndex = 1;  // the answer of the choice before
    asmb::Program p;
    p.Rec(kLoadA, RawInt(5)).Rec(kLoadB, RawInt(300)).Rec(start);
    Branch(p, 0, 1);
    Branch(p, 1, 10);
    p.Rec(kEndIf);
    // This addition lies behind the end record. A total of 100 means no branch ran; had the old
    // answer 1 picked its case, it would be 110.
    p.Rec(kLoadA, RawInt(1)).Rec(kLoadB, RawInt(r)).Rec(kSetInt, Expr(Int(100)));
    const int32_t halt = p.Count();
    p.Rec(kHalt);
    Run(p);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(R(), 100) << Hex(start) << ": only the line after the choice ran";
    EXPECT_EQ(vm.tLine, halt) << Hex(start);
    EXPECT_EQ(window.Status, PresentStatus::Idle) << Hex(start);
    EXPECT_EQ(window.calls, std::vector<std::string>{}) << Hex(start) << ": nothing shown";
    EXPECT_TRUE(menu.kNextRead && menu.kNextSel && menu.kAuto) << Hex(start);
  }
}

TEST_F(VirtualMachineSelectTest, TheLookOfSelectionLines) {
  asmb::Program p;
  p.Rec(kHighlight, Expr(Int(0x112233))).Rec(kDisabledColour, Expr(Int(0x445566)));
  // The four opacities have consecutive opcodes, 0x3A28 to 0x3A2B, one for each element of
  // SelOpacity.
  for (int i = 0; i < 4; ++i) p.Rec(uint16_t(kOpacity + i), RawInt(300 + i));  // not clamped
  p.Rec(kHalt);
  Run(p);
  const PrScreen& look = *ram.SCRN;
  EXPECT_EQ(look.SelHighLight, (Color{0x11, 0x22, 0x33}));
  EXPECT_EQ(look.SelDisabled, (Color{0x44, 0x55, 0x66}));
  EXPECT_EQ(look.SelOpacity, (std::array<int32_t, 4>{300, 301, 302, 303}));
}

TEST_F(VirtualMachineSelectTest, AttributesWithoutAnItemAreRefused) {
  for (uint16_t op : {uint16_t(kId), uint16_t(kCaption), uint16_t(0x39C0), uint16_t(0x39FF),
                      uint16_t(kBuild)}) {
    NewRun();
    asmb::Program p;
    p.Rec(op, RawInt(1)).Rec(kHalt);
    Run(p);
    EXPECT_EQ(errors, (std::vector<std::string>{"存在しないボタンに設定しようとしてます"})) << Hex(op);
  }
}

TEST_F(VirtualMachineSelectTest, UnknownSubOpcodesAreUndefinedInstructions) {
  for (uint16_t op : {uint16_t(0x3803), uint16_t(0x38FE), uint16_t(0x39CA), uint16_t(0x39D4),
                      uint16_t(0x39E0), uint16_t(0x3901), uint16_t(0x3A12), uint16_t(0x3A2C)}) {
    NewRun();
    controls.SelbDeleteAll();
    asmb::Program p;
    // The button is needed so that the attribute opcodes are not refused for want of an item. It
    // fills records 0 to 2, which puts the opcode under test at 3, the record the expected message
    // is built from.
    Button(p, 0);
    p.Rec(op, Expr(Int(1))).Rec(kHalt);
    Run(p);
    EXPECT_EQ(errors, (std::vector<std::string>{Undefined(vm.SNA.sMain().GetDatPtr(3), op)}));
  }
}

TEST_F(VirtualMachineSelectTest, SheetsThatCannotBeLoadedOrCutEndTheRun) {
  // tLine has already passed the failing record. A missing sheet fails in kNewButton, record 0,
  // and leaves 1; the one-pixel sheet loads but cannot be cut in kBuild, record 2, and leaves 3.
  struct Case { int32_t sheet; std::string error; int32_t stopsAfter; };
  const Case cases[] = {
      {kNoSheet, "画像 none.png が開けません(2)", 1},
      {kTiny, "画像メモリ確保失敗(Button.Init.TempMask)", 3},
  };
  for (const Case& c : cases) {
    NewRun();
    asmb::Program p;
    Button(p, 0, c.sheet);
    p.Rec(kHalt);
    Run(p);
    EXPECT_EQ(errors, (std::vector<std::string>{c.error}));
    EXPECT_EQ(vm.tLine, c.stopsAfter) << "the index has moved on";
  }
}

TEST_F(VirtualMachineSelectTest, TheMenuButtonsVisibleValue) {
  asmb::Program p;
  p.Rec(kEvalA, Expr(asmb::System(0x11EF))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(vm.xA, 0);
  // With no menu buttons the value is 0; making the second of two visible is enough to turn it to
  // 1.
  controls.MenB.resize(2);
  controls.MenB[1].Vis = true;
  Run(p);
  EXPECT_EQ(vm.xA, 1);
}

}  // namespace virtualmachineselecttest
}  // namespace
