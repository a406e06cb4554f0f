#include "platform/WindowSystemEnd.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/DisplayCheck.h"

namespace platform {

namespace {

enum class Phase { Off, Starting, Running, Ending };

// A message of the toolkit held back while the application object is being made.
struct Held {
  QtMsgType type;
  std::string file;
  int line;
  std::string function;
  std::string category;
  QString text;
};

struct Watch {
  Phase phase = Phase::Off;
  QtMessageHandler previous = nullptr;
  WindowSystemEnd::Report failed;
  WindowSystemEnd::Report lost;
  std::vector<Held> held;
  xcb_connection_t* connection = nullptr;  // the X server's, on the X platform
};

Watch& State() {
  static Watch watch;
  return watch;
}

[[noreturn]] void EndNow() {
  std::fflush(nullptr);
  _exit(1);
}

std::string StartProblem() {
  std::string names;
  const std::vector<std::string> platforms = Platforms();
  for (const std::string& platform : platforms) {
    names += (names.empty() ? "\"" : ", \"") + platform + "\"";
  }
  return "cannot open the window system: " +
         (platforms.size() == 1 ? "the platform " + names + " did not start"
                                : "none of the platforms " + names + " started");
}

std::string LossLine() {
  const char* display = std::getenv("DISPLAY");
  return std::string("the X server") + (display && *display ? " of display " : "") +
         (display ? display : "") + " went away";
}

bool OnGuiThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && QThread::currentThread() == application->thread();
}

// Every message of the toolkit passes here. Once the X connection has broken, the toolkit
// warns and then calls exit right after this returns: the orderly end runs here, on the GUI
// thread, and the process ends before that exit. On another thread the message is left out;
// the GUI thread meets the broken connection at its next turn of the event loop.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  Watch& watch = State();
  switch (watch.phase) {
    case Phase::Starting:
      if (type == QtFatalMsg) {
        watch.phase = Phase::Ending;
        if (watch.failed) watch.failed(StartProblem());
        EndNow();
      }
      watch.held.push_back({type, context.file ? context.file : "", context.line,
                            context.function ? context.function : "",
                            context.category ? context.category : "", text});
      return;
    case Phase::Running:
      if (watch.connection && xcb_connection_has_error(watch.connection)) {
        if (!OnGuiThread()) return;
        watch.phase = Phase::Ending;
        if (watch.lost) watch.lost(LossLine());
        EndNow();
      }
      break;
    case Phase::Ending:
      // A fatal message would abort, leaving a core file.
      if (type == QtFatalMsg) EndNow();
      return;
    case Phase::Off:
      break;
  }
  watch.previous(type, context, text);
}

}  // namespace

void WindowSystemEnd::WatchStart(Report failed) {
  Watch& watch = State();
  watch.failed = std::move(failed);
  watch.phase = Phase::Starting;
  if (!watch.previous) watch.previous = qInstallMessageHandler(OnMessage);
}

void WindowSystemEnd::WatchRun(Report lost) {
  Watch& watch = State();
  watch.lost = std::move(lost);
  if (!watch.previous) watch.previous = qInstallMessageHandler(OnMessage);
  if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr) {
    watch.connection = x11->connection();
  }
  watch.phase = Phase::Running;
  std::vector<Held> held = std::move(watch.held);
  watch.held.clear();
  // An empty name was none: the toolkit's own output leaves out what a message lacks.
  const auto name = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
  for (const Held& message : held) {
    const QMessageLogContext context(name(message.file), message.line, name(message.function),
                                     name(message.category));
    watch.previous(message.type, context, message.text);
  }
}

}  // namespace platform
