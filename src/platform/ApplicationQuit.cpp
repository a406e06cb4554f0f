#include <QApplication>

#include "platform/Application.h"

namespace platform {

// Queued, so that a quit asked from inside an event handler ends the loop after that handler
// has returned rather than under it.
void Application::Quit() {
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace platform
