#include "platform/Application.h"

#include <QApplication>

namespace platform {

Application::Application(int& argc, char** argv)
    : qt_(std::make_unique<QApplication>(argc, argv)) {
  QApplication::setApplicationName("Velkor");
}

Application::~Application() = default;

int Application::Exec() { return QApplication::exec(); }

}  // namespace platform
