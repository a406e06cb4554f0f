#include <QApplication>

#include "platform/Application.h"
#include "platform/ModalWait.h"

namespace platform {

// Every loop ends, not only the main one: a dialog that waits for its buttons in a loop of its
// own would otherwise keep the program on screen. The waits of the program's own dialogs end
// here also during the start-up, before the main loop runs; inside it, exit ends every loop,
// those of the toolkit's own dialogs too, and refuses new ones. Neither ends a loop under the
// handler that asked: each loop returns once the event it is delivering has been handled. The
// quit of the toolkit would first ask every window to close, and a dialog that refuses (it
// ends only through its buttons) would cancel the quit.
void Application::Quit() {
  ModalWait::EndAll();
  QCoreApplication::exit(0);
}

}  // namespace platform
