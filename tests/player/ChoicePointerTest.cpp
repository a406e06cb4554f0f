// Which item of an open choice is lit, and so which one Return and a click take, as the pointer
// moves over the items and the on-screen menu buttons, on the real main window.

#include <gtest/gtest.h>

#include <string>

#include "platform/FolderItem.h"
#include "player/PresentStatus.h"
#include "screen/ButtonState.h"
#include "support/ButtonSheet.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {
namespace choicepointertest {

using testsupport::Argb;
using testsupport::kSheetColours;

struct Point {
  int32_t x;
  int32_t y;
};

// The screen (64 x 48): two items, one above the other, both kinds in the same places; the
// body window holds the lines, 12 high from row 15. A menu button lies over item 2 (its left
// half, which its pointer mask hits, over item 2's), another far from the choice.
constexpr Point kItem1 = {10, 20};
constexpr Point kItem2 = {10, 32};
constexpr Point kMenuOver = {22, 32};
constexpr Point kMenuFar = {4, 5};
constexpr Point kBackground = {50, 6};
constexpr Point kMenuOverPlace = {20, 28};
constexpr Point kMenuFarPlace = {2, 2};

// The button choice's sheet, cells of 48 x 10; the pointer hits their left half.
constexpr int32_t kSheet = 1;

enum class Kind { kLines, kButtons };
enum class LitBy { kPointer, kCursorKeys };
enum class Choose { kReturn, kClick };

class ChoicePointerTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    root.Write("data/sel.png", testsupport::ButtonSheetPng(48, 10));
    ASSERT_EQ(files.Init(platform::FolderItem(root.Path())), "");
    ASSERT_EQ(files.Arc.Apd("sel.png"), kSheet);
    ObjTxtLayer& body = screen.LT[0];
    body.Frame.pAll = platform::Picture::Create(kScreenWidth, 33, platform::Color{10, 10, 10});
    body.Frame.pRaw = body.Frame.pAll;
    body.Top = 15;
    body.CSS.pLeft = body.CSS.pTop = body.CSS.pRight = body.CSS.pBottom = 0;
    body.CSS.lHeight = 12;
    body.CSS.Dir = 0;
    for (Point place : {kMenuOverPlace, kMenuFarPlace}) {
      ObjSelButton& button = controls.MenB.emplace_back();
      button.OffBG = testsupport::ButtonSheet(20, 10);
      ASSERT_EQ(button.Construct(), "");
      button.Pos.Left = place.x;
      button.Pos.Top = place.y;
      button.MnCmd = PrMenuItem::kCmdPrefs;  // available at a choice
    }
    controls.PointerShape = [this](bool shown) { hand = shown; };
  }

  // The choice of the kind open, its items numbered 1 and 2, each case a click wait of its
  // own; the menu buttons shown over the screen.
  void Open(Kind kind) {
    asmb::Program p;
    for (int32_t id : {1, 2}) {
      const Point item = id == 1 ? kItem1 : kItem2;
      if (kind == Kind::kLines) {
        p.Rec(Opcodes::kNewChoiceLine).Rec(Opcodes::kChoiceId, asmb::RawInt(id));
        continue;
      }
      p.Rec(Opcodes::kNewButton, asmb::RawInt(kSheet))
          .Rec(Opcodes::kChoiceId, asmb::RawInt(id))
          .Rec(Opcodes::kBuildButton)
          .Rec(Opcodes::kLoadA, asmb::RawInt(0))
          .Rec(Opcodes::kButtonLeft, asmb::Num(2))
          .Rec(Opcodes::kLoadA, asmb::RawInt(0))
          .Rec(Opcodes::kButtonTop, asmb::Num(item.y - 5));
    }
    if (kind == Kind::kLines) {
      p.Rec(Opcodes::kChooseLine);
    } else {
      p.Rec(Opcodes::kLoadA, asmb::RawInt(1)).Rec(Opcodes::kLoadB, asmb::RawInt(20));
      p.Rec(Opcodes::kChooseButton);
    }
    for (int32_t id : {1, 2}) {
      p.Rec(Opcodes::kChoiceCase, asmb::RawInt(id)).Rec(Opcodes::kWaitClick, asmb::Num(0));
    }
    Scenario(p.Rec(Opcodes::kEndIf).Rec(Opcodes::kHalt));
    loop.Status = PresentStatus::Idle;
    controls.MenBSetVisibleAll(true);
    screen.RefTxt(Globals::MGW, true);
    vm.Main();
    for (int ms = 0; ms < 1000 && loop.Status != PresentStatus::Choice; ++ms) TickAfter(1);
  }
  void MoveTo(Point p) { loop.WindowMouseMove(loop.GWX + p.x, loop.GWY + p.y); }
  void Press(platform::KeyPress::Code code) {
    platform::KeyPress key;
    key.Key = code;
    loop.WindowKeyDown(key);
  }
  void ClickAt(Point p) {
    loop.WindowMouseDown(loop.GWX + p.x, loop.GWY + p.y, false);
    loop.WindowMouseUp(loop.GWX + p.x, loop.GWY + p.y);
  }
  // The item lit now: its number, 0 for none; each item is drawn as lit exactly when it is.
  int32_t Lit() const {
    int32_t lit = 0;
    for (size_t i = 0; i < controls.SelB.size(); ++i) {
      const bool drawnLit = controls.SelB[i].Status == ButtonState::Hover;
      EXPECT_EQ(drawnLit, controls.SelBIndex == int32_t(i)) << "item " << i + 1 << " drawn";
      if (controls.SelBIndex == int32_t(i)) lit = controls.SelB[i].ID;
    }
    return lit;
  }
  static uint32_t At(Point p) { return Globals::MGW.Pixel(p.x, p.y); }
  static uint32_t Row(ButtonState::Code state) { return Argb(kSheetColours[state]); }

  testsupport::TempDir root;
  bool hand = false;
};

TEST_F(ChoicePointerTest, ReturnAndTheClickTakeTheItemUnderThePointerWhateverItPassed) {
  const struct {
    const char* name;
    Point end;     // where the pointer comes to rest, from the menu button in one move
    int32_t item;  // the item under it, 0 for none
  } ends[] = {{"onto item 1", kItem1, 1}, {"onto the background", kBackground, 0}};
  const struct {
    const char* name;
    Point on;
  } menus[] = {{"a menu button over the choice", kMenuOver},
               {"a menu button far from it", kMenuFar}};
  for (Kind kind : {Kind::kLines, Kind::kButtons}) {
    for (LitBy litBy : {LitBy::kPointer, LitBy::kCursorKeys}) {
      for (const auto& menu : menus) {
        for (const auto& end : ends) {
          for (Choose choose : {Choose::kReturn, Choose::kClick}) {
            SCOPED_TRACE(std::string(kind == Kind::kLines ? "lines" : "buttons") + ", item 2 lit " +
                         (litBy == LitBy::kPointer ? "by the pointer" : "by the cursor keys") +
                         ", over " + menu.name + ", " + end.name + ", then " +
                         (choose == Choose::kReturn ? "Return" : "a click"));
            Open(kind);
            ASSERT_EQ(loop.Status, PresentStatus::Choice);
            if (litBy == LitBy::kPointer) {
              MoveTo(kItem2);
            } else {
              MoveTo(kBackground);
              Press(platform::KeyPress::Code::Down);
              Press(platform::KeyPress::Code::Down);
            }
            ASSERT_EQ(Lit(), 2);

            MoveTo(menu.on);
            EXPECT_EQ(Lit(), 0) << "on the menu button, an item is lit";
            EXPECT_EQ(At(menu.on), Row(ButtonState::Hover)) << "the menu button is not lit on top";
            EXPECT_TRUE(hand) << "the pointer over the menu button";

            MoveTo(end.end);
            EXPECT_EQ(Lit(), end.item) << "after the move off the menu button";
            EXPECT_EQ(At(menu.on), Row(ButtonState::Normal)) << "the menu button left lit";
            EXPECT_EQ(hand, end.item != 0) << "the pointer's shape";

            if (choose == Choose::kReturn) {
              Press(platform::KeyPress::Code::Return);
            } else {
              ClickAt(end.end);
            }
            RunFor(1000);
            if (end.item == 0) {
              EXPECT_EQ(loop.Status, PresentStatus::Choice) << "something was chosen";
            } else {
              EXPECT_EQ(loop.Status, PresentStatus::ClickWait) << "nothing was chosen";
              EXPECT_EQ(controls.SelBIndex, end.item) << "the item chosen";
              // Past the choice the pointer's moves leave its answer as it is.
              MoveTo(kItem2);
              EXPECT_EQ(controls.SelBIndex, end.item) << "the answer after a move";
            }
            controls.SelbDeleteAll();
            loop.TIME.Forget();
            MoveTo(kBackground);
          }
        }
      }
    }
  }
}

}  // namespace choicepointertest
}  // namespace
