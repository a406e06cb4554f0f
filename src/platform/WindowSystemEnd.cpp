#include "platform/WindowSystemEnd.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/DisplayCheck.h"
#include "platform/XRefusal.h"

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

// Messages come from any thread (the toolkit's own threads, the session bus's): the phase
// and the connection are set before the phase that reads them, the held messages are guarded.
struct Watch {
  std::atomic<Phase> phase = Phase::Off;
  std::atomic<QtMessageHandler> previous = nullptr;
  WindowSystemEnd::Report failed;
  WindowSystemEnd::Report lost;
  std::thread::id starting;  // the thread that makes the application object
  std::mutex heldGuard;
  std::vector<Held> held;
  std::atomic<xcb_connection_t*> connection = nullptr;  // the X server's, on the X platform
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

// Holds the message back while the application object is being made; false once it is made.
bool Hold(Watch& watch, QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard<std::mutex> lock(watch.heldGuard);
  if (watch.phase != Phase::Starting) return false;
  watch.held.push_back({type, context.file ? context.file : "", context.line,
                        context.function ? context.function : "",
                        context.category ? context.category : "", text});
  return true;
}

// Every message of the toolkit passes here. Once the X connection has broken, the toolkit
// warns and then calls exit right after this returns: the orderly end runs here, on the GUI
// thread, and the process ends before that exit. On another thread the message is left out;
// the GUI thread meets the broken connection at its next turn of the event loop.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  Watch& watch = State();
  xcb_connection_t* const connection = watch.connection;
  switch (watch.phase) {
    case Phase::Starting:
      if (type == QtFatalMsg && std::this_thread::get_id() == watch.starting) {
        watch.phase = Phase::Ending;
        if (watch.failed) watch.failed(StartProblem());
        EndNow();
      }
      if (type != QtFatalMsg && Hold(watch, type, context, text)) return;
      break;
    case Phase::Running:
      if (connection && xcb_connection_has_error(connection)) {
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
  if (const QtMessageHandler previous = watch.previous) previous(type, context, text);
}

}  // namespace

void WindowSystemEnd::WatchStart(Report failed) {
  Watch& watch = State();
  watch.failed = std::move(failed);
  watch.starting = std::this_thread::get_id();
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
  // The toolkit holds its own connection now.
  XRefusalRelease();
  std::vector<Held> held;
  {
    const std::lock_guard<std::mutex> lock(watch.heldGuard);
    watch.phase = Phase::Running;
    held.swap(watch.held);
  }
  // An empty name was none: the toolkit's own output leaves out what a message lacks.
  const auto name = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
  for (const Held& message : held) {
    const QMessageLogContext context(name(message.file), message.line, name(message.function),
                                     name(message.category));
    watch.previous.load()(message.type, context, message.text);
  }
}

}  // namespace platform
