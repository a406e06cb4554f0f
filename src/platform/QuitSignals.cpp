#include "platform/QuitSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <thread>

namespace platform {

namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGINT, SIGTERM, SIGHUP};

int gSignalPipeWrite = -1;

// One request often comes as several signals at once: `timeout` signals the program and then
// its process group, a terminal's Ctrl+C reaches the whole group. Signals within this time of
// the first are that same request; a later one is a second request, which ends the program.
constexpr int64_t kEchoNanoseconds = 500'000'000;
// The monotonic time of the first signal since the handlers were installed; 0: none yet.
// Handlers on two threads may run at once: the first is the one that sets it.
std::atomic<int64_t> gFirstSignalAt = 0;
static_assert(std::atomic<int64_t>::is_always_lock_free, "a handler uses lock-free atomics only");
// The process whose thread for the signals runs (a forked test child has none of its parent's).
std::atomic<pid_t> gReceivingIn = 0;

int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void RestoreQuitSignals() {
  for (int number : kQuitSignals) std::signal(number, SIG_DFL);
}

// Only async-signal-safe calls: the clock, the write of one byte, the reset of the handlers
// and the signal raised again, which the default handler takes once this one returns.
extern "C" void OnQuitSignal(int number) {
  const int saved = errno;
  const int64_t now = MonotonicNanoseconds();
  int64_t first = 0;
  if (gFirstSignalAt.compare_exchange_strong(first, now)) {
    const unsigned char byte = static_cast<unsigned char>(number);
    if (write(gSignalPipeWrite, &byte, 1) < 0) {
      // A full pipe already holds a quit request.
    }
  } else if (now - first > kEchoNanoseconds) {
    RestoreQuitSignals();
    raise(number);
  }
  errno = saved;
}

// What the event loop runs for each signal: the last installed.
std::function<void(int)>& OnSignal() {
  static std::function<void(int)> onSignal;
  return onSignal;
}

// A thread that only waits for the quit signals, so that there is always one to take them the
// moment they arrive, while the GUI thread holds them off (QuitSignalsElsewhere). A signal
// taken by a thread that cannot run its handler then (one waiting on the disk) would be timed
// when that wait ends. "" or the reason the thread could not be made.
std::string StartReceiving() {
  if (gReceivingIn == getpid()) return "";
  try {
    std::thread([] {
      const sigset_t quit = QuitSignals::Set();
      pthread_sigmask(SIG_UNBLOCK, &quit, nullptr);
      for (;;) pause();
    }).detach();
  } catch (const std::system_error& error) {
    return error.what();
  }
  gReceivingIn = getpid();
  return "";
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
  // The handlers never interrupt one another on one thread.
  action.sa_mask = Set();
  action.sa_flags = SA_RESTART;
  gFirstSignalAt = 0;
  for (int number : kQuitSignals) {
    if (sigaction(number, &action, nullptr) != 0) return std::strerror(errno);
  }
  return StartReceiving();
}

sigset_t QuitSignals::Set() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : kQuitSignals) sigaddset(&set, number);
  return set;
}

bool QuitSignals::Receiving() { return gReceivingIn == getpid(); }

}  // namespace platform
