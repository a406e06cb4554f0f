// What waits for the event loop, handed out without running one: the platform's window events
// (a window shown or hidden), which posted events alone never reach, and the posted calls,
// with those that a handler posts in turn; a timer that is due does not fire, so that the
// caller does the same whatever the time.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <thread>

#include "platform/Application.h"

namespace {

using platform::Application;

TEST(ApplicationDeliverQueuedTest, AShownAndAHiddenWindowsEventsAreHandedOut) {
  QWidget window;
  window.resize(40, 30);
  window.show();
  ASSERT_NE(window.windowHandle(), nullptr);
  Application::DeliverQueued();
  EXPECT_TRUE(window.windowHandle()->isExposed()) << "the shown window's exposure still waits";
  window.hide();
  Application::DeliverQueued();
  EXPECT_FALSE(window.windowHandle()->isExposed()) << "the hidden window's exposure still waits";
}

TEST(ApplicationDeliverQueuedTest, PostedCallsRunAndTimersWait) {
  int calls = 0;
  QMetaObject::invokeMethod(
      qApp,
      [&calls] {
        ++calls;
        QMetaObject::invokeMethod(qApp, [&calls] { ++calls; }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  bool fired = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
  timer.start(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Application::DeliverQueued();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(fired) << "a timer fired";
  // Its time comes in an event loop, as before.
  QCoreApplication::processEvents();
  EXPECT_TRUE(fired);
}

}  // namespace
