// A quit signal ends every wait under way: a dialog waiting for its buttons, one dialog inside
// another, the file dialog and a popup menu, each in a nested loop of its own, during the
// start-up (before the main loop runs) as well as inside the main loop, which ends with them.
// Once the quit has begun no wait starts. The quit is for good in the program; each case
// puts back what its quit left, so the cases also run one after another in one process.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/Application.h"
#include "platform/DialogWindow.h"
#include "platform/FileDialog.h"
#include "platform/ModalWait.h"
#include "platform/PopupMenu.h"
#include "platform/QuitSignals.h"

namespace {

using platform::DialogWindow;

// Far longer than any wait the quit ends; when it runs out the quit has failed, and the test
// ends the waits itself rather than hang.
constexpr int kGuardMilliseconds = 20000;
constexpr int kGuardStatus = 3;

// A modal dialog as the program's are: no close box, ended only by its button or the quit.
struct ButtonDialog {
  ButtonDialog() {
    window.AddButton({10, 10, 80, 20}, "OK");
    window.ButtonAction = [this](int) { window.Hide(); };
  }
  DialogWindow window{DialogWindow::Kind::Modal};
};

// Runs inside after the wait has begun, from its own loop.
void SoonInside(const std::function<void()>& inside) { QTimer::singleShot(0, qApp, inside); }

void DialogWait(const std::function<void()>& inside) {
  ButtonDialog dialog;
  DialogWindow::WhenModal = [inside](DialogWindow&) {
    // A copy: the hook is let go here, and with it what it holds.
    const std::function<void()> run = inside;
    DialogWindow::WhenModal = nullptr;
    run();
  };
  dialog.window.ShowModal();
  EXPECT_FALSE(dialog.window.Visible());
}

void DialogInDialogWait(const std::function<void()>& inside) {
  DialogWait([inside] { DialogWait(inside); });
}

void FileDialogWait(const std::function<void()>& inside) {
  platform::FileDialog::Request request;
  request.Folder = platform::FolderItem(std::filesystem::path(VELKOR_TEST_OUTPUT_DIR));
  request.Extension = "sav";
  SoonInside(inside);
  EXPECT_FALSE(platform::FileDialog::Show(request));
}

void PopupMenuWait(const std::function<void()>& inside) {
  platform::PopupMenu menu;
  menu.AddRow("one");
  menu.AddRow("two");
  SoonInside(inside);
  EXPECT_EQ(menu.Popup(), "");
}

struct WaitKind {
  const char* name;
  std::function<void(const std::function<void()>& inside)> wait;
};

// The tests' names tell the kind.
void PrintTo(const WaitKind& kind, std::ostream* out) { *out << kind.name; }

const WaitKind kWaits[] = {
    {"Dialog", DialogWait},
    {"DialogInDialog", DialogInDialogWait},
    {"FileDialog", FileDialogWait},
    {"PopupMenu", PopupMenuWait},
};

class ApplicationQuitTest : public ::testing::TestWithParam<WaitKind> {
 protected:
  void SetUp() override {
    quits_ = 0;
    ASSERT_EQ(platform::QuitSignals::Install([](int) {
                ++quits_;
                platform::Application::Quit();
              }),
              "");
    // A quit that failed: every window is hidden, which ends its wait, and the main loop is
    // told to end with a status of its own.
    guard_.setSingleShot(true);
    QObject::connect(&guard_, &QTimer::timeout, [this] {
      guardRanOut_ = true;
      for (QWidget* widget : QApplication::topLevelWidgets()) widget->hide();
      QCoreApplication::exit(kGuardStatus);
    });
    guard_.start(kGuardMilliseconds);
  }

  // The quit of this case is over, for the next case to start afresh: a quit asked outside
  // the main loop, which Qt keeps for the next loop, and a signal not yet handled are taken
  // by one short run of the main loop; then waits may start again.
  void TearDown() override {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    platform::ModalWait::Allow();
  }

  // Opens the wait of this case and sends the quit signal from inside it; true once the wait
  // has returned.
  bool SignalledInside() {
    GetParam().wait([] { std::raise(SIGTERM); });
    return true;
  }

  // After the quit no dialog shows, nor waits.
  static void NoLaterWait() {
    bool waited = false;
    DialogWindow::WhenModal = [&waited](DialogWindow& window) {
      waited = true;
      window.Hide();
    };
    ButtonDialog later;
    later.window.ShowModal();
    DialogWindow::WhenModal = nullptr;
    EXPECT_FALSE(waited);
  }

  QTimer guard_;
  bool guardRanOut_ = false;
  static inline int quits_ = 0;  // signals handled in this case
};

TEST_P(ApplicationQuitTest, BeforeTheMainLoopTheSignalEndsTheWait) {
  EXPECT_TRUE(SignalledInside());
  EXPECT_EQ(quits_, 1);
  EXPECT_FALSE(guardRanOut_) << "the quit left the wait running";
  NoLaterWait();
}

TEST_P(ApplicationQuitTest, InsideTheMainLoopTheSignalEndsTheWaitAndTheLoop) {
  bool returned = false;
  QTimer::singleShot(0, qApp, [&] { returned = SignalledInside(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(returned);
  EXPECT_EQ(quits_, 1);
  EXPECT_FALSE(guardRanOut_) << "the quit left a loop running";
  NoLaterWait();
}

INSTANTIATE_TEST_SUITE_P(EveryWait, ApplicationQuitTest, ::testing::ValuesIn(kWaits),
                         [](const ::testing::TestParamInfo<WaitKind>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
