#include "platform/Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QTranslator>
#include <QTimer>

#include "platform/Keyboard.h"

namespace platform {

namespace {

// The Qt application that tells the program when a key shortcut is being delivered, wherever
// its action lives (a menu bar or a window).
class ShortcutAwareApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return QApplication::notify(receiver, event);
    const Keyboard::ShortcutScope scope;
    return QApplication::notify(receiver, event);
  }
};

// Menu bars stay inside their windows, as the windows' sizes and the full screen expect. A
// bar handed to the desktop's global menu would first look for that menu on the session bus,
// and without a session bus the bus library starts a process to find one, which holds up the
// window's first showing by tens of milliseconds.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  return std::make_unique<ShortcutAwareApplication>(argc, argv);
}

}  // namespace

Application::Application(int& argc, char** argv) : qt_(MakeApplication(argc, argv)) {
  QApplication::setApplicationName("Velkor");
  // The program speaks Japanese; the toolkit's own dialogs and buttons do the same.
  translator_ = std::make_unique<QTranslator>();
  japanese_ = translator_->load(QStringLiteral("qtbase_ja"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QApplication::installTranslator(translator_.get());
  // On X the accessibility bridge asks for the session bus when the first window shows, and
  // the window waits for the answer. Without a session bus the bus library first starts a
  // helper process to look for one, which takes tens of milliseconds: asked here, beside the
  // rest of the start-up, the answer is there by the time the window shows.
  if (QApplication::platformName() == QStringLiteral("xcb")) {
    sessionBus_ = std::thread([] { (void)QDBusConnection::sessionBus().isConnected(); });
  }
}

bool Application::SpeaksJapanese() const { return japanese_; }

Application::~Application() {
  if (sessionBus_.joinable()) sessionBus_.join();
}

int Application::Exec() { return QApplication::exec(); }

void Application::RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void Application::WaitForEvents() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void Application::DeliverQueued() {
  QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
  if (!dispatcher) return;
  // The window system's queue is emptied only by a round of the event dispatcher, never by
  // sendPostedEvents; what a round hands out may queue more (a call that a handler posts),
  // for the next round.
  constexpr QEventLoop::ProcessEventsFlags kQueuedOnly =
      QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
  constexpr int kMostRounds = 8;
  for (int round = 0; round < kMostRounds && dispatcher->processEvents(kQueuedOnly); ++round) {
  }
}

bool Application::Later(std::function<void()> call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  // A timer of its own, not a posted call (as a single shot of 0 ms is): the event loop hands
  // out posted calls before it looks at its sockets, so a quit signal or input that came
  // during the work before would wait for one more part of that work.
  auto* timer = new QTimer(app);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, call = std::move(call)]() mutable {
    // Kept here: the call may run event loops of its own, in which the timer could go.
    const std::function<void()> run = std::move(call);
    timer->deleteLater();
    run();
  });
  timer->start(0);
  return true;
}

}  // namespace platform
