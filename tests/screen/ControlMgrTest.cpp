#include "screen/ControlMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "ui/PrMenuItem.h"
#include "support/ButtonSheet.h"
#include "support/CellUnder.h"
#include "support/DifferingPixels.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "support/TransitionPictures.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace controlmgrtest {

using platform::Color;
using platform::Picture;
using testsupport::Argb;
using testsupport::kSheetColours;
using testsupport::kWhite;

class ControlMgrTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(screen.Init(320, 240), "");
  }

  // A built choice item of w x h cells at (left, top).
  ObjSelButton& AddItem(int32_t left, int32_t top, int w = 100, int h = 40) {
    ObjSelButton& item = controls.SelB.emplace_back();
    item.OffBG = testsupport::ButtonSheet(w, h);
    EXPECT_EQ(item.Construct(), "");
    item.Pos.Left = left;
    item.Pos.Top = top;
    return item;
  }

  std::vector<int32_t> States() const {
    std::vector<int32_t> states;
    for (const ObjSelButton& item : controls.SelB) states.push_back(item.Status);
    return states;
  }
};

TEST_F(ControlMgrTest, TheSheetReadLastIsKeptAndReusedForTheSameName) {
  testsupport::TempDir root;
  root.Write("data/a.png", testsupport::ButtonSheetPng(10, 5));
  root.Write("data/b.png", testsupport::ButtonSheetPng(20, 5));
  ASSERT_EQ(files.Init(platform::FolderItem(root.Path())), "");

  ASSERT_EQ(controls.SelbNew("a.png"), "");
  std::filesystem::remove(root.Path() / "data/a.png");
  // Read once: the same name again comes from the copy.
  ASSERT_EQ(controls.SelbNew("a.png"), "");
  ASSERT_EQ(controls.SelB.size(), 2u);
  EXPECT_EQ(controls.SelB[1].OffBG.Width(), 20);
  EXPECT_EQ(controls.SelB[1].OffBG.Pixel(1, 6), Argb(kSheetColours[1]));
  EXPECT_EQ(controls.SelbCPath, "a.png");

  ASSERT_EQ(controls.SelbNew("b.png"), "");
  EXPECT_EQ(controls.SelbCPath, "b.png");
  // Another sheet in between: the first must be read again, and it is gone. A failed load
  // leaves the list and the cache as they were.
  EXPECT_EQ(controls.SelbNew("a.png"), "画像 a.png が開けません(2)");
  EXPECT_EQ(controls.SelB.size(), 3u);
  EXPECT_EQ(controls.SelbCPath, "b.png");
  EXPECT_EQ(controls.SelbNew("b.png"), "");
  EXPECT_EQ(controls.SelB.size(), 4u);
  // Items are appended unbuilt: the scenario builds each one.
  EXPECT_FALSE(controls.SelB[3].Ena || controls.SelB[3].Vis);
}

TEST_F(ControlMgrTest, ThePointerHighlightsTheLastEnabledItemUnderIt) {
  AddItem(10, 10);
  AddItem(30, 20);  // overlaps the first at (30..59, 20..49)
  AddItem(200, 10).Ena = false;  // never hit, so never drawn
  Picture& picture = Globals::MGW;

  EXPECT_TRUE(controls.SelBCheck(35, 25, picture, false));
  EXPECT_EQ(controls.SelBIndex, 1);
  EXPECT_EQ(States(), (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(picture.Pixel(35, 25), Argb(kSheetColours[1]));
  // Moving within the same item repaints nothing.
  EXPECT_FALSE(controls.SelBCheck(36, 26, picture, false));
  // A press shows the pushed cell; pressing again repaints it.
  EXPECT_TRUE(controls.SelBCheck(36, 26, picture, true));
  EXPECT_EQ(States(), (std::vector<int32_t>{0, 2, 0}));
  EXPECT_EQ(picture.Pixel(35, 25), Argb(kSheetColours[2]));
  // Into the first item only: the second goes back to normal.
  EXPECT_TRUE(controls.SelBCheck(12, 12, picture, false));
  EXPECT_EQ(controls.SelBIndex, 0);
  EXPECT_EQ(States(), (std::vector<int32_t>{1, 0, 0}));
  // The disabled item is never hit; leaving every item leaves none highlighted.
  EXPECT_TRUE(controls.SelBCheck(210, 20, picture, false));
  EXPECT_EQ(controls.SelBIndex, -1);
  EXPECT_EQ(States(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(controls.SelBCheck(210, 20, picture, true));
}

TEST_F(ControlMgrTest, WithoutItemsThePointerChangesNothing) {
  controls.SelBIndex = 4;
  EXPECT_FALSE(controls.SelBCheck(10, 10, Globals::MGW, true));
  EXPECT_EQ(controls.SelBIndex, 4);
}

TEST_F(ControlMgrTest, MenuButtonsAreShownAndHiddenTogether) {
  EXPECT_FALSE(controls.MenBGetVisibleAll());
  controls.MenB.resize(3);
  EXPECT_FALSE(controls.MenBGetVisibleAll());
  controls.MenB[2].Vis = true;
  EXPECT_TRUE(controls.MenBGetVisibleAll());
  controls.MenBSetVisibleAll(false);
  EXPECT_FALSE(controls.MenBGetVisibleAll());
  controls.MenBSetVisibleAll(true);
  for (const ObjSelButton& b : controls.MenB) EXPECT_TRUE(b.Vis);
}

TEST_F(ControlMgrTest, AButtonChoiceDrawsItsItemsOverTheLayersAndStartsTheTransition) {
  screen.GWLays.FillRect(0, 0, 320, 240, Color{5, 5, 5});
  ObjSelButton& item = AddItem(10, 10);
  item.Vis = false;  // built buttons wait hidden
  ObjSelButton& menu = controls.MenB.emplace_back();
  menu.OffBG = testsupport::ButtonSheet(10, 10);
  ASSERT_EQ(menu.Construct(), "");
  menu.Pos.Left = 200;
  // A running auto mode can always be switched off: the button's command is available.
  menu.MnCmd = PrMenuItem::kCmdAuto;
  ram.MENU->kAuto = true;
  controls.SelBLastLeft = 7;
  controls.SelBLastTop = 8;
  controls.SelBIndex = 3;

  controls.mStartSelB(5, 300);
  EXPECT_EQ(controls.SelBLastLeft, 0);
  EXPECT_EQ(controls.SelBLastTop, 0);
  EXPECT_EQ(controls.SelBIndex, -1);
  EXPECT_TRUE(controls.SelB[0].Vis);
  EXPECT_EQ(screen.GWDraw.Pixel(15, 15), Argb(kSheetColours[0]));
  EXPECT_EQ(screen.GWDraw.Pixel(205, 5), Argb(kSheetColours[0]));
  EXPECT_EQ(screen.GWDraw.Pixel(150, 150), Argb({5, 5, 5}));
  // The window picture is what the transition starts from: untouched.
  EXPECT_EQ(Globals::MGW.Pixel(15, 15), Argb({0, 0, 0}));
  EXPECT_EQ(window.Status, PresentStatus::ChoiceAppearing);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"mDrawStart 5 300 320x240"}));
}

// The items of a choice, however many and however large their cells, keep one screen under
// them between them; overlapping and partly off the screen, each paints what the layers under
// its whole cell would give, over the items painted before it.
TEST_F(ControlMgrTest, TheItemsOfAChoiceKeepOneScreenUnderThemAndPaintAsBefore) {
  screen.GWLays = testsupport::Screen(320, 240, testsupport::OldPixel);
  const Picture layers = screen.GWLays;
  struct Place {
    int32_t left, top;
    int w, h;
  };
  const Place places[] = {
      {-40, -30, 400, 300}, {100, 60, 400, 300}, {50, 50, 100, 40}, {-200, 200, 400, 300}};
  for (const Place& p : places) AddItem(p.left, p.top, p.w, p.h);
  std::vector<testsupport::CellUnder> unders;
  for (const ObjSelButton& item : controls.SelB) unders.emplace_back(item);
  Picture expected = layers;
  for (size_t i = 0; i < unders.size(); ++i) {
    unders[i].Save(layers);
    unders[i].Paint(expected, ButtonState::Normal);
  }

  controls.mStartSelB(0, 0);
  EXPECT_EQ(testsupport::DifferingPixels(screen.GWDraw, expected), 0);
  for (const ObjSelButton& item : controls.SelB) {
    EXPECT_EQ(item.OffBG.Bits(), layers.Bits());
    EXPECT_LE(item.OffBG.Width(), 320);
    EXPECT_LE(item.OffBG.Height(), 240);
  }
  // The layers composed anew leave the saved screen as it was.
  screen.GWLays.FillRect(0, 0, 320, 240, Color{5, 5, 5});
  const ButtonState::Code states[] = {ButtonState::Hover, ButtonState::Pressed,
                                      ButtonState::Normal};
  for (size_t i : {size_t(0), size_t(2), size_t(1), size_t(3)}) {
    for (ButtonState::Code state : states) {
      controls.SelB[i].Draw(state, screen.GWDraw);
      unders[i].Paint(expected, state);
      EXPECT_EQ(testsupport::DifferingPixels(screen.GWDraw, expected), 0) << i << " " << state;
    }
  }
}

TEST_F(ControlMgrTest, ALineChoiceOpensAtOnceInTheBodyWindow) {
  screen.GWLays.FillRect(0, 0, 320, 240, Color{5, 5, 5});
  for (bool stays : {false, true}) {
    window.calls.clear();
    controls.SelbDeleteAll();
    ObjTxtLayer& body = screen.LT[0];
    body.Vis = false;
    body.TxtStay = stays;
    TextRenderingLib::TSeqApd(body.Seq, body.CSS, "text");
    AddItem(10, 10).SetBG(Globals::MGW);

    controls.mStartSel();
    EXPECT_TRUE(body.Vis);
    EXPECT_EQ(body.Seq.Char.empty(), !stays) << stays;
    EXPECT_EQ(Globals::MGW.Pixel(15, 15), Argb(kSheetColours[0]));
    // The screen is recomposed from the layers under the lines.
    EXPECT_EQ(Globals::MGW.Pixel(150, 150), Argb({5, 5, 5}));
    EXPECT_EQ(window.Status, PresentStatus::Choice);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"RefWin"}));
  }
}

TEST_F(ControlMgrTest, EndingAChoiceDropsItsItemsButNotTheChosenNumber) {
  AddItem(0, 0);
  AddItem(0, 50);
  controls.SelBIndex = 9;
  controls.SelbDeleteAll();
  EXPECT_TRUE(controls.SelB.empty());
  EXPECT_EQ(controls.SelBIndex, 9);
}

}  // namespace controlmgrtest
}  // namespace
