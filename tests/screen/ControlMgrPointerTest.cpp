// The on-screen menu buttons under the pointer, their repaints, the hover sound, the pointer
// shape, and a button drawn into the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/PresentStatus.h"
#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "support/ButtonSheet.h"
#include "support/ScreenGame.h"
#include "ui/PrMenuItem.h"

namespace {

using platform::Color;
using platform::Picture;
using testsupport::Argb;
using testsupport::kSheetColours;

constexpr Color kUnder{5, 5, 5};

class ControlMgrPointerTest : public testsupport::ScreenGame {
 protected:
  void SetUp() override {
    ScreenGame::SetUp();
    Globals::MGW.FillRect(0, 0, 320, 240, kUnder);
    // A click wait: the preferences command is available.
    window.Status = PresentStatus::ClickWaitCursor;
    controls.PointerShape = [this](bool hand) { shapes.push_back(hand ? "hand" : "arrow"); };
  }

  // A built, shown button of 20 x 10 cells at (left, top) that runs `command`, with a hover
  // sound of its own.
  ObjSelButton& Add(std::vector<ObjSelButton>& list, int32_t left, int32_t top,
                    int32_t command = PrMenuItem::kCmdPrefs) {
    ObjSelButton& button = list.emplace_back();
    button.OffBG = testsupport::ButtonSheet(20, 10);
    EXPECT_EQ(button.Construct(), "");
    button.Pos.Left = left;
    button.Pos.Top = top;
    button.MnCmd = command;
    button.mOver = std::make_shared<AudioFile>();
    // A named file: a sound without one is silent. The player takes it whether or not it
    // decodes, which is all these tests look at.
    button.mOver->File = platform::FolderItem("hover.wav");
    return button;
  }

  std::vector<int32_t> States() const {
    std::vector<int32_t> states;
    for (const ObjSelButton& b : controls.MenB) states.push_back(b.Status);
    return states;
  }
  // The interface sound the pointer started last; none since the last call.
  std::shared_ptr<AudioFile> TakeSound() {
    std::shared_ptr<AudioFile> played = window.MP1[2].Movie();
    window.MP1[2].SetMovie(nullptr);
    return played;
  }

  std::vector<std::string> shapes;
};

TEST_F(ControlMgrPointerTest, MenuButtonsFollowThePointer) {
  Add(controls.MenB, 10, 10);
  Add(controls.MenB, 100, 10);
  Picture& picture = Globals::MGW;

  // Onto the first: hovered with its sound, the hand pointer.
  EXPECT_TRUE(controls.ControlsEvent(12, 12, picture, false));
  EXPECT_EQ(controls.MenBIndex, 0);
  EXPECT_TRUE(controls.ControlOvered);
  EXPECT_FALSE(controls.ControlPushed);
  EXPECT_EQ(States(), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(picture.Pixel(12, 12), Argb(kSheetColours[1]));
  EXPECT_EQ(TakeSound(), controls.MenB[0].mOver);
  // Within it: nothing repainted, no sound again.
  EXPECT_FALSE(controls.ControlsEvent(13, 13, picture, false));
  EXPECT_EQ(TakeSound(), nullptr);
  // A press shows the push cell without sound.
  EXPECT_TRUE(controls.ControlsEvent(13, 13, picture, true));
  EXPECT_TRUE(controls.ControlPushed);
  EXPECT_EQ(States(), (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(picture.Pixel(12, 12), Argb(kSheetColours[2]));
  EXPECT_EQ(TakeSound(), nullptr);
  // Dragged onto the second: the first back to normal, the second pushed.
  EXPECT_TRUE(controls.ControlsEvent(102, 12, picture, true));
  EXPECT_EQ(controls.MenBIndex, 1);
  EXPECT_EQ(States(), (std::vector<int32_t>{0, 2}));
  // Off every button: the arrow, no index.
  EXPECT_TRUE(controls.ControlsEvent(200, 200, picture, false));
  EXPECT_EQ(controls.MenBIndex, -1);
  EXPECT_EQ(States(), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(picture.Pixel(102, 12), Argb(kSheetColours[0]));
  EXPECT_EQ(shapes, (std::vector<std::string>{"hand", "hand", "hand", "hand", "arrow"}));
}

TEST_F(ControlMgrPointerTest, OnlyShownButtonsWithAvailableCommandsAreHit) {
  struct Case {
    const char* what;
    int32_t command;
    bool visible;
    bool onBody;      // shown only with the body window
    bool bodyShown;
    bool hit;
  };
  const Case cases[] = {
      {"available", PrMenuItem::kCmdPrefs, true, false, false, true},
      {"unavailable", PrMenuItem::kCmdLoad, true, false, false, false},
      {"hidden", PrMenuItem::kCmdPrefs, false, false, false, false},
      {"body window hidden", PrMenuItem::kCmdPrefs, true, true, false, false},
      {"body window shown", PrMenuItem::kCmdPrefs, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controls.MenB.clear();
    controls.MenBIndex = -1;
    shapes.clear();
    ObjSelButton& b = Add(controls.MenB, 10, 10, c.command);
    b.Vis = c.visible;
    b.MnVisBase = c.onBody;
    screen.LT[0].Vis = c.bodyShown;
    EXPECT_EQ(controls.ControlsEvent(12, 12, Globals::MGW, false), c.hit);
    EXPECT_EQ(controls.MenBIndex, c.hit ? 0 : -1);
    EXPECT_EQ(shapes, std::vector<std::string>{c.hit ? "hand" : "arrow"});
    // The enabled flag follows the command model, hit or not.
    EXPECT_EQ(controls.MenB[0].Ena, c.command == PrMenuItem::kCmdPrefs);
  }
  // Without menu buttons nothing happens, not even to the pointer.
  controls.MenB.clear();
  shapes.clear();
  EXPECT_FALSE(controls.ControlsEvent(12, 12, Globals::MGW, true));
  EXPECT_TRUE(shapes.empty());
}

TEST_F(ControlMgrPointerTest, ChoiceItemsPlayTheirHoverSoundAndSetThePointer) {
  Add(controls.SelB, 10, 10);
  EXPECT_TRUE(controls.SelBCheck(12, 12, Globals::MGW, false));
  EXPECT_EQ(TakeSound(), controls.SelB[0].mOver);
  EXPECT_TRUE(controls.SelBCheck(12, 12, Globals::MGW, true));
  EXPECT_EQ(TakeSound(), nullptr);  // a press is silent
  EXPECT_TRUE(controls.SelBCheck(50, 50, Globals::MGW, false));
  EXPECT_EQ(shapes, (std::vector<std::string>{"hand", "hand", "arrow"}));
  // Choice items never touch the menu buttons' flags.
  EXPECT_FALSE(controls.ControlOvered || controls.ControlPushed);
}

// The menu buttons lie over the choice: where a face a click would be taken by holds the point,
// the point is over no item, and the pointer keeps the shape the menu buttons gave it.
TEST_F(ControlMgrPointerTest, AMenuButtonsFaceTakesThePointFromTheItemsUnderIt) {
  const struct {
    const char* what;
    int32_t command;
    bool visible;
    int32_t x;  // the point, at row 12
    int32_t item;
  } cases[] = {
      {"a ready button", PrMenuItem::kCmdPrefs, true, 12, -1},
      {"a button drawn disabled", PrMenuItem::kCmdLoad, true, 12, -1},
      {"a hidden button", PrMenuItem::kCmdPrefs, false, 12, 0},
      {"the clear half of a button's pointer mask", PrMenuItem::kCmdPrefs, true, 16, 0},
  };
  window.Status = PresentStatus::Choice;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    controls.SelB.clear();
    controls.MenB.clear();
    controls.MenBIndex = -1;
    Add(controls.SelB, 10, 10).SetBG(Globals::MGW);  // hit from 10 to 19
    Add(controls.MenB, 4, 10, c.command).Vis = c.visible;  // hit from 4 to 13
    controls.Refresh(Globals::MGW, &Globals::MGW);
    controls.SelBIndex = -1;
    ASSERT_TRUE(controls.SelBCheck(18, 12, Globals::MGW, false));
    ASSERT_EQ(controls.SelBIndex, 0);
    shapes.clear();
    controls.ControlsEvent(c.x, 12, Globals::MGW, false);
    const std::vector<std::string> menuShape = shapes;
    controls.SelBCheck(c.x, 12, Globals::MGW, false);
    EXPECT_EQ(controls.SelBIndex, c.item);
    EXPECT_EQ(controls.SelB[0].Status, c.item == 0 ? ButtonState::Hover : ButtonState::Normal);
    if (c.item < 0) {
      EXPECT_EQ(shapes, menuShape) << "the items set the pointer's shape";
    }
  }
}

TEST_F(ControlMgrPointerTest, RepaintsFollowTheCommandsAndTheBodyWindow) {
  ObjTxtLayer& body = screen.LT[0];
  body.EzBGFile = "f:100,50";
  ASSERT_EQ(body.mNew(), "");
  body.Left = 50;
  body.Top = 100;
  body.Vis = true;
  // Corners on the window's left and bottom-right edges, and one just outside.
  Add(controls.MenB, 50, 100);
  Add(controls.MenB, 150, 150, PrMenuItem::kCmdLoad);
  Add(controls.MenB, 151, 100);
  controls.MenB[1].Ena = true;

  controls.RefreshOnMes(Globals::MGW);
  EXPECT_EQ(Globals::MGW.Pixel(52, 102), Argb(kSheetColours[0]));
  // The unavailable command is shown disabled.
  EXPECT_FALSE(controls.MenB[1].Ena);
  EXPECT_EQ(Globals::MGW.Pixel(152, 152), Argb(kSheetColours[3]));
  EXPECT_EQ(Globals::MGW.Pixel(153, 102), Argb(kUnder));

  // When the command becomes available the next repaint enables it again.
  ram.MENU->LoadEnabled = true;
  window.Status = PresentStatus::Choice;
  controls.Refresh(Globals::MGW, nullptr);
  EXPECT_TRUE(controls.MenB[1].Ena);
  EXPECT_EQ(Globals::MGW.Pixel(152, 152), Argb(kSheetColours[0]));
  EXPECT_EQ(Globals::MGW.Pixel(153, 102), Argb(kSheetColours[0]));
}

// The face on the screen follows the enabling as the status changes, so that a button looks
// pressable exactly while a press runs its command; faces that are not on the screen stay off.
TEST_F(ControlMgrPointerTest, PaintedFacesFollowTheEnablingAsTheStatusChanges) {
  ObjTxtLayer& body = screen.LT[0];
  ram.MENU->SaveEnabled = true;
  Add(controls.MenB, 10, 10, PrMenuItem::kCmdSaveAs);
  Add(controls.MenB, 60, 10, PrMenuItem::kCmdSaveAs).MnVisBase = true;  // body window hidden
  Add(controls.MenB, 110, 10, PrMenuItem::kCmdSaveAs).Vis = false;
  body.Vis = false;
  // The screen composed while the machine runs: nothing is available, the face is grey.
  window.Status = PresentStatus::Idle;
  controls.Refresh(Globals::MGW, &Globals::MGW);
  EXPECT_EQ(Globals::MGW.Pixel(12, 12), Argb(kSheetColours[3]));
  ASSERT_FALSE(controls.MenBFollowEnabling(Globals::MGW)) << "nothing changed";

  struct Step {
    PresentStatus::Code status;
    bool painted;
    int32_t cell;  // the row of the sheet the first button shows after the step
  };
  const Step steps[] = {
      {PresentStatus::Choice, true, 0},         // a choice: saving is available
      {PresentStatus::ChoiceBlink, false, 0},   // still available: nothing to paint
      {PresentStatus::Typing, true, 3},         // typing keeps it back
      {PresentStatus::ClickWaitCursor, true, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.status);
    window.Status = step.status;
    EXPECT_EQ(controls.MenBFollowEnabling(Globals::MGW), step.painted);
    EXPECT_EQ(Globals::MGW.Pixel(12, 12), Argb(kSheetColours[size_t(step.cell)]));
    EXPECT_EQ(controls.MenB[0].Ena, step.cell == 0);
    // Neither the button shown only with the body window nor the hidden one is painted.
    EXPECT_EQ(Globals::MGW.Pixel(62, 12), Argb(kUnder));
    EXPECT_EQ(Globals::MGW.Pixel(112, 12), Argb(kUnder));
  }
  // A hovered button whose command goes away turns grey at once.
  ASSERT_TRUE(controls.ControlsEvent(12, 12, Globals::MGW, false));
  EXPECT_EQ(Globals::MGW.Pixel(12, 12), Argb(kSheetColours[1]));
  window.Status = PresentStatus::BackLog;
  EXPECT_TRUE(controls.MenBFollowEnabling(Globals::MGW));
  EXPECT_EQ(Globals::MGW.Pixel(12, 12), Argb(kSheetColours[3]));
  // Shown by the scenario but not yet composed onto the screen: no face to bring up to date.
  controls.MenB[2].Vis = true;
  window.Status = PresentStatus::Choice;
  controls.MenBFollowEnabling(Globals::MGW);
  EXPECT_EQ(Globals::MGW.Pixel(112, 12), Argb(kUnder));
}

TEST_F(ControlMgrPointerTest, AButtonDrawnIntoTheWindowCopiesItsRectangle) {
  ObjSelButton& b = Add(controls.SelB, 0, 0);
  b.Pos.Align = 48;   // right
  b.Pos.vAlign = 32;  // centred
  b.SetAlign(320, 240);
  EXPECT_EQ(b.Pos.Left, 300);
  EXPECT_EQ(b.Pos.Top, 115);
  b.SetBG(Globals::MGW);

  Picture shown = Picture::Create(400, 300, Color{9, 9, 9});
  b.Draw(ButtonState::Hover, Globals::MGW, &shown, 40, 30);
  EXPECT_EQ(Globals::MGW.Pixel(301, 116), Argb(kSheetColours[1]));
  EXPECT_EQ(shown.Pixel(341, 146), Argb(kSheetColours[1]));
  EXPECT_EQ(shown.Pixel(359, 154), Argb(kUnder));  // the over cell's clear half
  EXPECT_EQ(shown.Pixel(339, 146), Argb({9, 9, 9}));
  // The same state paints nothing, into the window neither.
  shown.FillRect(0, 0, 400, 300, Color{9, 9, 9});
  b.Draw(ButtonState::Hover, Globals::MGW, &shown, 40, 30);
  EXPECT_EQ(shown.Pixel(341, 146), Argb({9, 9, 9}));
  // A hidden button records its state but shows nothing.
  b.Vis = false;
  b.Draw(ButtonState::Pressed, Globals::MGW, &shown, 40, 30);
  EXPECT_EQ(b.Status, ButtonState::Pressed);
  EXPECT_EQ(shown.Pixel(341, 146), Argb({9, 9, 9}));
}

}  // namespace
