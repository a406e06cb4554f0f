#include "platform/GameWindow.h"
#include "support/ModalDriver.h"
#include "support/QuietWindowEvents.h"

#include <gtest/gtest.h>

#include <QMenuBar>

#include <vector>

#include "platform/Application.h"
#include "platform/DialogWindow.h"
#include "platform/GameWidget.h"
#include "platform/Picture.h"
#include "platform/Timer.h"

namespace {

using NoEvents = testsupport::QuietWindowEvents;

TEST(GameWindowTest, TheContentIsScaledToFitWithBandsAndPointsMapBack) {
  NoEvents events;
  platform::GameWindow window(events);
  window.SetContentSize(320, 240);
  window.ResizeClientForTest(320, 240);
  EXPECT_EQ(window.Shown(), (platform::GameWindow::Place{0, 0, 320, 240}));
  window.ResizeClientForTest(800, 400);  // wider than the picture: bands left and right
  EXPECT_EQ(window.Shown(), (platform::GameWindow::Place{133, 0, 533, 400}));
  window.ResizeClientForTest(640, 1000);  // taller: bands above and below
  EXPECT_EQ(window.Shown(), (platform::GameWindow::Place{0, 260, 640, 480}));
  int x = 0, y = 0;
  window.ClientToContent(0, 260, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  window.ClientToContent(639, 739, x, y);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 239);
  window.ClientToContent(10, 100, x, y);  // in the top band: above the content
  EXPECT_LT(y, 0);
}

// A window with a menu bar, shown at the content's size, and the bar's height.
class GameWindowBarTest : public testing::Test {
 protected:
  void SetUp() override {
    window.SetContentSize(320, 240);
    bar = new QMenuBar();
    bar->addMenu(QStringLiteral("メニュー"));
    window.SetMenuBar(bar);
    window.Show();
    platform::Application::RunEventsFor(20);
    barHeight = window.Widget()->height() - 240;
    ASSERT_GT(barHeight, 0);
  }

  NoEvents events;
  platform::GameWindow window{events};
  QMenuBar* bar = nullptr;  // owned by the window
  int barHeight = 0;
};

// Full screen and back, the bar hidden and shown again as the main window does.
void FullScreenAndBack(platform::GameWindow& window, QMenuBar& bar) {
  window.SetFullScreen(true);
  bar.hide();
  window.MenuBarChanged();
  platform::Application::RunEventsFor(20);
  window.SetFullScreen(false);
  bar.show();
  window.MenuBarChanged();
  platform::Application::RunEventsFor(20);
}

// Leaving full screen gives the window back the size the player had given it, under its menu
// bar, which full screen hides and brings back; not the content's own size.
TEST_F(GameWindowBarTest, LeavingFullScreenBringsBackThePlayersSize) {
  const QSize given(500, 300 + barHeight);
  window.ResizeClientForTest(given.width(), given.height());
  for (int round = 0; round < 2; ++round) {
    FullScreenAndBack(window, *bar);
    EXPECT_EQ(window.Widget()->size(), given) << "round " << round;
  }
  // A new content size is the window's new size.
  window.SetContentSize(200, 100);
  EXPECT_EQ(window.Widget()->size(), QSize(200, 100 + barHeight));
}

// The bar hidden and shown again, as full screen and a dialog over it do: the window keeps the
// size the player gave it, under the bar or without it.
TEST_F(GameWindowBarTest, AChangeOfTheBarsHeightKeepsThePlayersSize) {
  window.ResizeClientForTest(500, 300 + barHeight);
  bar->hide();
  window.MenuBarChanged();
  EXPECT_EQ(window.Widget()->size(), QSize(500, 300)) << "the bar's height went";
  bar->show();
  window.MenuBarChanged();
  EXPECT_EQ(window.Widget()->size(), QSize(500, 300 + barHeight)) << "and came back";
}

// A maximised window leaves full screen maximised; made normal afterwards, it has the size it
// had before it was maximised.
TEST_F(GameWindowBarTest, AMaximisedWindowComesBackMaximisedAfterFullScreen) {
  const QSize given(400, 300 + barHeight);
  window.ResizeClientForTest(given.width(), given.height());
  platform::Application::RunEventsFor(20);
  window.Widget()->showMaximized();
  platform::Application::RunEventsFor(20);
  const QSize maximised = window.Widget()->size();
  ASSERT_NE(maximised, given);
  FullScreenAndBack(window, *bar);
  EXPECT_TRUE(window.Widget()->isMaximized());
  EXPECT_EQ(window.Widget()->size(), maximised);
  window.Widget()->showNormal();
  platform::Application::RunEventsFor(20);
  EXPECT_EQ(window.Widget()->size(), given);
}

TEST(GameWindowTest, CopiesAndFillsReachTheContentClipped) {
  NoEvents events;
  platform::GameWindow window(events);
  window.SetContentSize(8, 8);
  const platform::Picture red = platform::Picture::Create(4, 4, platform::Color{255, 0, 0});
  window.Put(red, 0, 0, 4, 4, 6, 6);
  EXPECT_EQ(window.ContentPixel(7, 7), 0xFFFF0000u);
  EXPECT_EQ(window.ContentPixel(5, 5), 0xFF000000u);
  EXPECT_EQ(window.ContentPixel(8, 8), 0u);
  window.Fill(-2, -2, 3, 3, platform::Color{0, 0, 255});
  EXPECT_EQ(window.ContentPixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(window.ContentPixel(1, 1), 0xFF000000u);
}

// Records the activation changes the window reports.
class ActivationEvents : public testsupport::QuietWindowEvents {
 public:
  void WindowActivate(bool active) override { changes.push_back(active); }
  std::vector<bool> changes;
};

// A modal dialog with one button that closes it.
struct OneButtonDialog {
  OneButtonDialog() {
    window.AddButton({10, 10, 80, 20}, "OK");
    window.ButtonAction = [this](int) { window.Hide(); };
  }
  platform::DialogWindow window{platform::DialogWindow::Kind::Modal};
};

void PressOk(platform::DialogWindow& dialog) { dialog.PressButton(0); }

// No window manager hands the activation back here either: the game window must take it
// back itself, or it goes on ignoring the wheel and the pointer after every dialog.
TEST(GameWindowTest, TheActivationComesBackWhenAModalDialogCloses) {
  ActivationEvents events;
  platform::GameWindow window(events);
  window.Show();
  platform::Application::RunEventsFor(20);
  ASSERT_TRUE(window.IsActive());
  events.changes.clear();
  bool activeBehindSecond = true;
  testsupport::ModalDriver user({PressOk, [&](platform::DialogWindow& dialog) {
                                   activeBehindSecond = window.IsActive();
                                   PressOk(dialog);
                                 }});
  {
    OneButtonDialog first;
    first.window.ShowModal();
    // A second dialog straight after the first: the game window stays behind it.
    OneButtonDialog second;
    second.window.ShowModal();
  }
  platform::Application::RunEventsFor(20);
  EXPECT_EQ(user.Shown(), 2u);
  EXPECT_FALSE(activeBehindSecond);
  EXPECT_TRUE(window.IsActive());
  ASSERT_FALSE(events.changes.empty());
  EXPECT_FALSE(events.changes.front()) << "the dialog took the activation";
  EXPECT_TRUE(events.changes.back()) << "and the window reported it back";
}

TEST(TimerTest, ModeAndSwitchDecideWhetherEventsArrive) {
  platform::Timer timer;
  int fired = 0;
  timer.Action = [&] { ++fired; };
  timer.FireForTest();
  EXPECT_EQ(fired, 0) << "off when made";
  timer.SetMode(platform::Timer::kModeMultiple);
  timer.FireForTest();
  timer.FireForTest();
  EXPECT_EQ(fired, 2);
  timer.SetEnabled(false);
  timer.FireForTest();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(timer.Mode(), platform::Timer::kModeMultiple) << "the switch keeps the mode";
  timer.SetEnabled(true);
  timer.SetMode(platform::Timer::kModeSingle);
  timer.FireForTest();
  timer.FireForTest();
  EXPECT_EQ(fired, 3) << "a single timer fires once";
}

}  // namespace
