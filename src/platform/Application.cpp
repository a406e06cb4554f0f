#include "platform/Application.h"

#include <QApplication>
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

}  // namespace

Application::Application(int& argc, char** argv)
    : qt_(std::make_unique<ShortcutAwareApplication>(argc, argv)) {
  QApplication::setApplicationName("Velkor");
  // The program speaks Japanese; the toolkit's own dialogs and buttons do the same.
  translator_ = std::make_unique<QTranslator>();
  japanese_ = translator_->load(QStringLiteral("qtbase_ja"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QApplication::installTranslator(translator_.get());
}

bool Application::SpeaksJapanese() const { return japanese_; }

Application::~Application() = default;

int Application::Exec() { return QApplication::exec(); }

void Application::RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace platform
