// A modal dialog answered in place: the answer comes before any event loop runs, so nothing
// else the program has pending (a timer, a posted call) happens while the dialog shows. An
// answer that leaves the dialog open still gets the usual wait.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/DialogWindow.h"

namespace {

using platform::DialogWindow;

class DialogWindowAnswerTest : public ::testing::Test {
 protected:
  DialogWindowAnswerTest() {
    window.AddButton({10, 10, 80, 20}, "OK");
    window.ButtonAction = [this](int) { window.Hide(); };
    DialogWindow::AnswerInPlace = true;
    // Pending before the dialog: it runs only if an event loop runs.
    QTimer::singleShot(0, qApp, [this] { pendingRan = true; });
  }
  ~DialogWindowAnswerTest() override {
    DialogWindow::AnswerInPlace = false;
    DialogWindow::WhenModal = nullptr;
    QApplication::sendPostedEvents();
  }

  DialogWindow window{DialogWindow::Kind::Modal};
  bool pendingRan = false;
  int answers = 0;
};

TEST_F(DialogWindowAnswerTest, AnAnswerThatClosesTheDialogRunsNoEventLoop) {
  DialogWindow::WhenModal = [this](DialogWindow& shown) {
    ++answers;
    EXPECT_TRUE(shown.Visible());
    shown.PressButton(0);
  };
  window.ShowModal();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(window.Visible());
  EXPECT_FALSE(pendingRan) << "an event loop ran while the dialog showed";
}

TEST_F(DialogWindowAnswerTest, AnAnswerThatLeavesTheDialogOpenGetsTheWait) {
  DialogWindow::WhenModal = [this](DialogWindow&) { ++answers; };
  // From inside the wait: it ends it.
  QTimer::singleShot(0, qApp, [this] { window.PressButton(0); });
  window.ShowModal();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(window.Visible());
  EXPECT_TRUE(pendingRan);
}

}  // namespace
