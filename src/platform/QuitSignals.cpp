#include "platform/QuitSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform {

namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGINT, SIGTERM, SIGHUP};

int gSignalPipeWrite = -1;

void RestoreQuitSignals() {
  for (int number : kQuitSignals) std::signal(number, SIG_DFL);
}

// Only async-signal-safe calls: the write of one byte and the reset of the handlers.
extern "C" void OnQuitSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  if (write(gSignalPipeWrite, &byte, 1) < 0) {
    // A full pipe already holds a quit request.
  }
  RestoreQuitSignals();
  errno = saved;
}

// What the event loop runs for each signal: the last installed.
std::function<void(int)>& OnSignal() {
  static std::function<void(int)> onSignal;
  return onSignal;
}

void WatchSignalPipe(int readEnd) {
  auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [readEnd] {
    unsigned char byte = 0;
    while (read(readEnd, &byte, 1) == 1) {
      if (OnSignal()) OnSignal()(int(byte));
    }
  });
}

}  // namespace

std::string QuitSignals::Install(std::function<void(int signal)> onSignal) {
  if (!QCoreApplication::instance()) return "no application object for the signal handlers";
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  OnSignal() = std::move(onSignal);
  // The pipe is made once; the handlers are installed at every call, as a signal sets them
  // back to the default (a test program goes on after a quit and installs them again).
  if (gSignalPipeWrite < 0) {
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return std::strerror(errno);
    gSignalPipeWrite = ends[1];
    WatchSignalPipe(ends[0]);
  }
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kQuitSignals) {
    if (sigaction(number, &action, nullptr) != 0) return std::strerror(errno);
  }
  return "";
}

}  // namespace platform
