// The window base: the window picture's place and bands, and the user events that the
// platform's mouse and keys become.

#include "player/SuperWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrAppPrefs.h"
#include "platform/Clock.h"
#include "screen/ScreenMgr.h"

namespace {
namespace superwindowtest {

// Writes down every user event it receives.
class EventWindow : public SuperWindow {
 public:
  void UsrClickLeft() override { Log("left"); }
  void UsrCurKey(int32_t key) override { Log("cur " + std::to_string(key)); }
  void UsrClickRight() override { Log("right"); }
  bool UsrMDrag(int32_t x, int32_t y) override {
    Log("drag " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  void Activated(bool active) override { Log(active ? "active" : "inactive"); }
  // Returns false, unlike the two mouse handlers that answer true; the key cases expect no second
  // event to follow the logged one.
  bool UsrRawKey(int32_t code) override {
    Log("raw " + std::to_string(code));
    return false;
  }
  void UsrSpcKey(int32_t code) override { Log("spc " + std::to_string(code)); }
  bool UsrMOver(int32_t x, int32_t y) override {
    Log("over " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  // Counted apart from the log, so the tests can compare whole event lists without menu refreshes
  // among them.
  void EnableMenuItems() override { ++menuRefreshes; }
  void Log(std::string line) { events.push_back(std::move(line)); }

  std::vector<std::string> events;
  int menuRefreshes = 0;
};

class SuperWindowTest : public testing::Test {
 protected:
  // The 40 by 30 picture is the size that every window size and mouse position in these tests is
  // measured against. The window has to be active, because an inactive one drops mouse and key
  // input.
  void SetUp() override {
    Globals::MGW = platform::Picture::Create(40, 30, platform::Color{200, 10, 10});
    Globals::RAM = &ram;
    window.Active = true;
    platform::TestClock::Set(1e9);
  }
  // The globals point at objects owned by the fixture or by a test body, so they are cleared
  // before the next test builds its own.
  void TearDown() override {
    platform::TestClock::Release();
    Globals::RAM = nullptr;
    Globals::SCR = nullptr;
    Globals::MGW = platform::Picture();
  }
  // The preference counts quarter seconds, so 2 asks for a press longer than half a second.
  void LongPress(int32_t quarters) { ram.PREF->CMMWait = quarters; }
  // The test clock advances in microseconds: 0.5 becomes 500000.
  void After(double seconds) { platform::TestClock::Advance(seconds * 1e6); }

  MemoryMgr ram;
  EventWindow window;
};

// The offset is half the spare size, rounded toward zero: 50 by 27 leaves 10 and -3, giving 5 and
// -1. A window smaller in both directions is not centred at all, so 30 by 20 gives 0, 0 and not
// -5, -5.
TEST_F(SuperWindowTest, CentringInALargerWindow) {
  const struct {
    int32_t w, h, x, y;
  } cases[] = {{40, 30, 0, 0}, {42, 30, 1, 0}, {50, 27, 5, -1}, {30, 20, 0, 0}, {41, 33, 0, 1}};
  for (const auto& c : cases) {
    window.Resized(c.w, c.h);
    EXPECT_EQ(window.GWX, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(window.GWY, c.y) << c.w << "x" << c.h;
  }
}

TEST_F(SuperWindowTest, BandsFillWhatThePictureLeavesOfTheWindow) {
  window.OpenWindow();
  platform::GameWindow& shown = *window.Window();
  shown.SetContentSize(42, 30);
  // Green belongs to neither the picture nor the bands, so a pixel that Resized failed to paint
  // would stand out. With an offset of 1 the picture covers columns 1 to 40, leaving columns 0 and
  // 41 to the blue bands.
  shown.Fill(0, 0, 42, 30, platform::Color{0, 255, 0});
  window.ForeColor = platform::Color{0, 0, 255};
  window.Resized(42, 30);
  EXPECT_EQ(window.GWX, 1);
  EXPECT_EQ(shown.ContentPixel(0, 10), 0xFF0000FFu) << "left band, one pixel";
  EXPECT_EQ(shown.ContentPixel(41, 10), 0xFF0000FFu) << "right band, one pixel";
  EXPECT_EQ(shown.ContentPixel(1, 10), 0xFFC80A0Au) << "the picture";
  EXPECT_EQ(shown.ContentPixel(40, 10), 0xFFC80A0Au);
  // Exactly the picture's size: no band is painted.
  shown.SetContentSize(40, 30);
  shown.Fill(0, 0, 40, 30, platform::Color{0, 255, 0});
  // Picture and window are now the same green, so a band painted by mistake would show as blue at
  // the corner.
  Globals::MGW = platform::Picture::Create(40, 30, platform::Color{0, 255, 0});
  window.Resized(40, 30);
  EXPECT_EQ(shown.ContentPixel(0, 0), 0xFF00FF00u);
  // A block reaches the window at its own place plus the offset.
  Globals::MGW.FillRect(5, 6, 2, 2, platform::Color{9, 9, 9});
  // The square drawn in the picture also covers (6, 7). That pixel staying green in the window
  // shows that only the requested 1 by 1 block was copied, not the whole picture.
  window.RefRct(5, 6, 1, 1);
  EXPECT_EQ(shown.ContentPixel(5, 6), 0xFF090909u);
  EXPECT_EQ(shown.ContentPixel(6, 7), 0xFF00FF00u) << "outside the block";
}

// Press and release each report their position as a drag, and the left click comes last, on the
// release. The press time returns to 0, so no later drag can be measured against an old press.
TEST_F(SuperWindowTest, PressAndReleaseWithoutLongPress) {
  window.WindowMouseDown(3, 4, false);
  window.WindowMouseUp(5, 6);
  EXPECT_EQ(window.events, (std::vector<std::string>{"drag 3,4", "drag 5,6", "left"}));
  EXPECT_EQ(window.MDownTime, 0);
  EXPECT_EQ(window.menuRefreshes, 1);
}

// The bounds are inclusive: 40, 30 counts although the picture's last pixel is 39, 29, while -1
// and 31 fall outside. No press comes first, so a release inside is enough for a left click.
TEST_F(SuperWindowTest, ReleasesOnTheEdgeCountAndOutsideDoNot) {
  window.WindowMouseUp(40, 30);
  window.WindowMouseUp(-1, 5);
  window.WindowMouseUp(5, 31);
  EXPECT_EQ(window.events, (std::vector<std::string>{"drag 40,30", "left"}));
}

// The limit must be exceeded, not just reached: at 0.5 s the drag is still reported, at 0.6 s the
// right click takes its place. Of the drag and release that follow at 4, 4 a single drag event
// remains and no left click, so one press never gives both clicks.
TEST_F(SuperWindowTest, ALongPressBecomesOneRightClick) {
  LongPress(2);
  window.WindowMouseDown(1, 1, false);
  After(0.5);
  window.WindowMouseDrag(2, 2);  // exactly 0.5 s: still a drag
  After(0.1);
  window.WindowMouseDrag(3, 3);
  window.WindowMouseDrag(4, 4);
  window.WindowMouseUp(4, 4);
  EXPECT_EQ(window.events,
            (std::vector<std::string>{"drag 1,1", "drag 2,2", "right", "drag 4,4"}));
  // A short press is a left click.
  window.events.clear();
  window.WindowMouseDown(1, 1, false);
  After(0.3);
  window.WindowMouseUp(1, 1);
  EXPECT_EQ(window.events, (std::vector<std::string>{"drag 1,1", "drag 1,1", "left"}));
}

// The right click comes on the press itself and no drag event goes with it, unlike a plain press.
TEST_F(SuperWindowTest, AContextualClickIsARightClickAlone) {
  window.WindowMouseDown(1, 1, true);
  EXPECT_EQ(window.events, std::vector<std::string>{"right"});
}

// Keys outside the table arrive as raw codes in lower case, so "A" and "a" both give 97. With
// Shift or Command held such a key raises nothing, whereas Return gives its left click even with
// Shift.
TEST_F(SuperWindowTest, KeysBecomeUserEvents) {
  using Code = platform::KeyPress::Code;
  const struct {
    Code key;
    const char* text;
    bool shift;
    bool command;
    std::vector<std::string> events;
  } cases[] = {
      {Code::Return, "\r", false, false, {"left"}},
      {Code::Return, "\r", true, false, {"left"}},  // the table ignores modifiers
      {Code::Enter, "\r", false, false, {"left"}},
      {Code::Delete, "", false, false, {"spc 9"}},
      {Code::ForwardDelete, "", false, false, {"spc 9"}},
      {Code::Space, " ", false, false, {"spc 32"}},
      {Code::Up, "", false, false, {"cur 1"}},
      {Code::Down, "", false, false, {"cur 3"}},
      {Code::Left, "", false, false, {"cur 5"}},
      {Code::Right, "", false, false, {"cur 7"}},
      {Code::PageUp, "", false, false, {"cur 11"}},
      {Code::PageDown, "", false, false, {"cur 13"}},
      {Code::Help, "", false, false, {"spc 1"}},
      {Code::F1, "", false, false, {"spc 1"}},
      {Code::F12, "", false, false, {"spc 252"}},
      {Code::Other, "A", false, false, {"raw 97"}},
      {Code::Other, "a", false, false, {"raw 97"}},
      {Code::Other, "A", true, false, {}},
      {Code::Other, "s", false, true, {}},
  };
  for (const auto& c : cases) {
    window.events.clear();
    platform::KeyPress key;
    key.Key = c.key;
    key.Text = c.text;
    key.Shift = c.shift;
    key.Command = c.command;
    window.WindowKeyDown(key);
    EXPECT_EQ(window.events, c.events) << c.text << " " << int(c.key);
  }
}

TEST_F(SuperWindowTest, AnInactiveWindowRaisesNothing) {
  // The change of state is itself reported once; everything sent afterwards must leave the log as
  // it is.
  window.WindowActivate(false);
  window.WindowMouseDown(1, 1, false);
  window.WindowMouseUp(1, 1);
  window.WindowMouseMove(1, 1);
  platform::KeyPress key;
  key.Key = platform::KeyPress::Code::Return;
  window.WindowKeyDown(key);
  EXPECT_EQ(window.events, std::vector<std::string>{"inactive"});
  EXPECT_FALSE(window.IsShiftKey());
}

// Results are 1 for forward, -1 for back and 0 for no paging. The page keys 13 and 11 work in any
// direction, down and up (3 and 1) only with Dir 0, left and right (5 and 7) only with Dir 1. Left
// is forward there, since vertical text runs from right to left.
TEST_F(SuperWindowTest, PagingDirectionFollowsTheTextDirection) {
  ScreenMgr screen;
  Globals::SCR = &screen;
  const struct {
    int32_t key, horizontal, vertical, other;
  } cases[] = {{13, 1, 1, 1}, {11, -1, -1, -1}, {3, 1, 0, 0}, {1, -1, 0, 0},
               {5, 0, 1, 0},  {7, 0, -1, 0},    {2, 0, 0, 0}};
  for (const auto& c : cases) {
    screen.LT[0].CSS.Dir = 0;
    EXPECT_EQ(window.GetTextCurDir(c.key), c.horizontal) << c.key;
    screen.LT[0].CSS.Dir = 1;
    EXPECT_EQ(window.GetTextCurDir(c.key), c.vertical) << c.key;
    screen.LT[0].CSS.Dir = 5;
    EXPECT_EQ(window.GetTextCurDir(c.key), c.other) << c.key;
  }
}

}  // namespace superwindowtest
}  // namespace
