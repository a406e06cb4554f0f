#include "platform/Keyboard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>

namespace {
namespace keyboardtest {

// Shift as the system would report it, with the number of times it was asked; events are
// sent through the application as the platform delivers them.
class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Keyboard::ShiftForTest = nullptr;
    platform::Keyboard::ShiftQueryForTest = [this] {
      ++asked;
      return held;
    };
    platform::Keyboard::ShiftDown();  // the keyboard follows the application's events from now
    Activate(true);
    platform::Keyboard::ShiftDown();  // the state known after the activation
    asked = 0;
  }
  void TearDown() override { platform::Keyboard::ShiftQueryForTest = nullptr; }

  void Activate(bool active) {
    QApplicationStateChangeEvent change(active ? Qt::ApplicationActive
                                               : Qt::ApplicationInactive);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  }
  // A key event of Shift carries the state before it, as X reports it.
  void ShiftKey(bool press) {
    held = press;
    QKeyEvent key(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                  press ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(&target, &key);
  }
  void MouseMove(bool shift) {
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton,
                     Qt::NoButton, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &move);
  }

  QObject target;
  bool held = false;
  int asked = 0;
};

// At the click wait the cursor asks on every frame: with Shift known to be up, nobody pays a
// round trip to the display server.
TEST_F(KeyboardTest, ShiftKnownUpIsNotAskedAgain) {
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(platform::Keyboard::ShiftDown());
  MouseMove(false);
  EXPECT_FALSE(platform::Keyboard::ShiftDown());
  EXPECT_FALSE(platform::Keyboard::ShiftDownAtLastEvent());
  EXPECT_EQ(asked, 0);
}

// The Shift key's own events say the state before them: the system is asked after each one,
// and while Shift is held every answer comes from the system, so that a release the program
// never saw (another program grabbed the keyboard) cannot leave it held.
TEST_F(KeyboardTest, AShiftKeyEventIsFollowedByOneQuestion) {
  ShiftKey(true);
  EXPECT_TRUE(platform::Keyboard::ShiftDownAtLastEvent());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(platform::Keyboard::ShiftDown());
  EXPECT_TRUE(platform::Keyboard::ShiftDown());
  EXPECT_EQ(asked, 3) << "asked on every call while held";
  held = false;  // released unseen
  EXPECT_FALSE(platform::Keyboard::ShiftDown());
  asked = 0;
  ShiftKey(true);
  ShiftKey(false);
  EXPECT_FALSE(platform::Keyboard::ShiftDown());
  EXPECT_FALSE(platform::Keyboard::ShiftDown());
  EXPECT_FALSE(platform::Keyboard::ShiftDownAtLastEvent());
  EXPECT_EQ(asked, 1) << "one question after the release, none after";
}

// Shift pressed while another program had the keyboard: the activation makes the state
// unknown, and a pointer event that shows Shift held (pressed during a grab) makes it asked.
TEST_F(KeyboardTest, ShiftHeldWhileAnotherProgramWasActiveIsSeen) {
  Activate(false);
  held = true;
  EXPECT_TRUE(platform::Keyboard::ShiftDown());
  held = false;
  EXPECT_FALSE(platform::Keyboard::ShiftDown());
  EXPECT_EQ(asked, 2) << "asked on every call while another program is active";
  held = true;
  Activate(true);
  EXPECT_TRUE(platform::Keyboard::ShiftDown()) << "held when the window became active";
  held = false;
  EXPECT_FALSE(platform::Keyboard::ShiftDown());
  asked = 0;
  held = true;
  MouseMove(true);
  EXPECT_TRUE(platform::Keyboard::ShiftDownAtLastEvent());
  EXPECT_TRUE(platform::Keyboard::ShiftDown());
  EXPECT_EQ(asked, 1);
}

}  // namespace keyboardtest
}  // namespace
