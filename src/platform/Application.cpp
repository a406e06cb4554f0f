#include "platform/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

Application::Application(int& argc, char** argv)
    : qt_(std::make_unique<QApplication>(argc, argv)) {
  QApplication::setApplicationName("Velkor");
}

Application::~Application() = default;

int Application::Exec() { return QApplication::exec(); }

void Application::RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace platform
