// An inspector window's frame: its place, the controls that follow its size, its own menu
// bar, its activation and the keys of its fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DialogWindow.h"
#include "platform/MenuBar.h"

namespace {

using platform::DialogWindow;
using Place = DialogWindow::Place;

// Each test gets a fresh document window of 400 x 300, the size that every expected place below is
// worked out from. The tests drive it through its own calls and read the results back, and most
// never show it.
class DialogWindowFrameTest : public testing::Test {
 protected:
  void TearDown() override { window.Hide(); }
  void SetUp() override {
    window.SetSize(400, 300);
    // The minimum lies below every size the tests ask for, so no resize here is held back by it.
    window.SetMinimumSize(200, 100);
  }
  DialogWindow window{DialogWindow::Kind::Document};
};

// A control keeps its distance to each edge it is anchored to. The window grows from 400 x 300 to
// 500 x 350: held left and right, a width of 100 becomes 200; held only right, the left side moves
// from 10 to 110. Downwards the same rule turns a height of 40 into 90, or a top of 20 into 70.
TEST_F(DialogWindowFrameTest, AnchoredControlsFollowTheEdgesTheyNamed) {
  struct Case {
    bool left, top, right, bottom;
    Place after;  // once the window has grown by 100 x 50
  };
  const std::vector<Case> cases = {
      {true, true, false, false, {10, 20, 100, 40}},   // stays
      {true, true, true, false, {10, 20, 200, 40}},    // stretches across
      {true, true, true, true, {10, 20, 200, 90}},     // stretches both ways
      {true, false, false, true, {10, 70, 100, 40}},   // follows the bottom
      {false, true, true, false, {110, 20, 100, 40}},  // follows the right edge
  };
  std::vector<int> ids;
  for (const Case& c : cases) {
    ids.push_back(window.AddLineField(Place{10, 20, 100, 40}));
    // Anchored while the window still has its first size, so the later growth is measured from 400
    // x 300.
    window.Anchor(ids.back(), c.left, c.top, c.right, c.bottom);
  }
  // The user drags the shown window's corner.
  window.Show();
  window.Resize(500, 350);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(window.ControlPlace(ids[i]), cases[i].after) << i;
}

// The window grows by the bar's height and every control moves down by as much. The area anchored
// to all four edges must not take that growth for a resize: it stays 240 high.
TEST_F(DialogWindowFrameTest, TheMenuBarTakesRoomAboveTheControls) {
  const int field = window.AddLineField(Place{10, 20, 100, 22});
  const int area = window.AddTextArea(Place{10, 50, 380, 240});
  window.Anchor(area, true, true, true, true);
  platform::MenuBar bar;
  bar.AddMenu("FileMenu", "ファイル");
  bar.AddItem("FileClose", "閉じる", "W", true);
  window.ShowMenuBar(bar);
  // The bar's height is measured instead of written down, since it depends on the toolkit's style
  // and font.
  const int room = window.Height() - 300;
  EXPECT_GT(room, 0);
  EXPECT_EQ(window.ControlPlace(field), (Place{10, 20 + room, 100, 22}));
  EXPECT_EQ(window.ControlPlace(area), (Place{10, 50 + room, 380, 240}));
  // A second bar in its place keeps the room.
  platform::MenuBar other;
  other.AddMenu("EditMenu", "編集");
  window.ShowMenuBar(other);
  EXPECT_EQ(window.Height(), 300 + room);
  window.Show();
  // From 300 + room to 400 + room the space under the bar grows by 100, so the area goes from 240
  // to 340 high and its top stays.
  window.Resize(400, 400 + room);
  EXPECT_EQ(window.ControlPlace(area), (Place{10, 50 + room, 380, 340}));
}

TEST_F(DialogWindowFrameTest, AHiddenMenuBarTakesNoRoom) {
  const int field = window.AddLineField(Place{10, 20, 100, 22});
  platform::MenuBar bar;
  bar.AddMenu("FileMenu", "ファイル");
  bar.SetVisible(false);
  window.ShowMenuBar(bar);
  EXPECT_EQ(window.Height(), 300);
  EXPECT_EQ(window.ControlPlace(field), (Place{10, 20, 100, 22}));
}

TEST_F(DialogWindowFrameTest, ActivationIsReported) {
  std::vector<std::string> events;
  window.Activated = [&events] { events.push_back("activated"); };
  window.Deactivated = [&events] { events.push_back("deactivated"); };
  window.SimulateActivation(true);
  window.SimulateActivation(false);
  EXPECT_EQ(events, (std::vector<std::string>{"activated", "deactivated"}));
}

// Return arrives as character 13 and Enter as character 3, so a handler can tell the two keys
// apart. The second field is pressed first, which shows that the id passed is that of the field
// typed into.
TEST_F(DialogWindowFrameTest, KeysTypedIntoALineFieldAreReportedWithTheirCharacter) {
  const int first = window.AddLineField(Place{10, 20, 100, 22});
  const int second = window.AddLineField(Place{10, 50, 100, 22});
  std::vector<std::string> keys;
  window.FieldKeyDown = [&keys](int id, const std::string& key) {
    keys.push_back(std::to_string(id) + ":" + key);
  };
  window.PressFieldKey(second, DialogWindow::Key::Return);
  window.PressFieldKey(first, DialogWindow::Key::Enter);
  EXPECT_EQ(keys, (std::vector<std::string>{std::to_string(second) + ":\r",
                                            std::to_string(first) + ":\x03"}));
}

// Ctrl+C gives the character code 3 of Enter, Ctrl+M the 13 of Return: shortcuts are no
// typed characters, and only the keys Return and Enter give those codes.
TEST_F(DialogWindowFrameTest, AShortcutIsNeverReportedAsReturnOrEnter) {
  const int field = window.AddLineField(Place{10, 20, 100, 22});
  std::vector<std::string> keys;
  window.FieldKeyDown = [&keys](int, const std::string& key) { keys.push_back(key); };
  for (const char letter : {'C', 'M', 'A', 'V'}) window.PressFieldControlKey(field, letter);
  // The handler still runs once for each shortcut, with an empty string, so it must cope with a
  // key that has no character.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(DialogWindowFrameTest, FieldsHoldTheirTextAndThePlaceIsKept) {
  const int field = window.AddLineField(Place{10, 20, 100, 22});
  const int area = window.AddTextArea(Place{10, 50, 300, 100});
  window.SetFieldText(field, "一行");
  window.SetFieldText(area, "一行目\n二行目");
  EXPECT_EQ(window.FieldText(field), "一行");
  EXPECT_EQ(window.FieldText(area), "一行目\n二行目");
  // An id that belongs to no field reads as empty text.
  EXPECT_EQ(window.FieldText(-1), "");
  window.SetPosition(31, 42);
  EXPECT_EQ(window.Left(), 31);
  EXPECT_EQ(window.Top(), 42);
}

}  // namespace
