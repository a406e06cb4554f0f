#include "platform/XRefusal.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

namespace platform {

namespace {

constexpr size_t kReasonLimit = 1024;  // a server's reason is one short sentence

// What is written to the standard error stream while it lives goes into a pipe instead; the
// stream is given back by Release, which returns what was written. The program is single-threaded
// when it asks, before the toolkit starts, so nothing else of its output is caught.
class HeldStandardError {
 public:
  HeldStandardError() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    read_ = ends[0];
    // A writer never waits on the pipe: what does not fit is lost, never the program's time.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ < 0 || dup2(ends[1], STDERR_FILENO) < 0) Restore();
    close(ends[1]);
  }
  ~HeldStandardError() { Release(); }
  HeldStandardError(const HeldStandardError&) = delete;
  HeldStandardError& operator=(const HeldStandardError&) = delete;

  std::string Release() {
    Restore();
    std::string text;
    if (read_ < 0) return text;
    // The stream's own descriptor was the pipe's last writer: the read ends at its end.
    char buffer[256];
    ssize_t n;
    while ((n = read(read_, buffer, sizeof buffer)) > 0 && text.size() < kReasonLimit) {
      text.append(buffer, size_t(n));
    }
    close(read_);
    read_ = -1;
    return text.substr(0, kReasonLimit);
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  int read_ = -1;
  int saved_ = -1;
};

// The reason on one line: line breaks and other control characters become spaces, runs of
// spaces one, none at the ends.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    const bool blank = std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    if (!blank) {
      line += c;
    } else if (!line.empty() && line.back() != ' ') {
      line += ' ';
    }
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// A connection that fails with no reason from the server is tried again for this long, a
// pause apart: an X server that resets (as one started without -noreset does when its last
// client leaves) closes the connections made meanwhile unanswered, and so may a server too
// busy to take them; a moment later it answers.
constexpr auto kRetryFor = std::chrono::milliseconds(1500);
constexpr auto kRetryPause = std::chrono::milliseconds(100);

// The connection the check made, kept open until the toolkit has made its own: closing it
// first would leave the server without a client, and a server that resets then would close
// the toolkit's connection as it arrives.
xcb_connection_t* held = nullptr;

struct Attempt {
  xcb_connection_t* connection;
  int error;
  std::string reason;  // the server's, when it refused in its reply
};

Attempt Connect(const std::string& display) {
  HeldStandardError heldError;
  xcb_connection_t* const connection = xcb_connect(display.c_str(), nullptr);
  const int error = xcb_connection_has_error(connection);
  return {connection, error, OneLine(heldError.Release())};
}

}  // namespace

std::string XRefusal(const std::string& display) {
  const auto until = std::chrono::steady_clock::now() + kRetryFor;
  Attempt attempt = Connect(display);
  while (attempt.error == XCB_CONN_ERROR && attempt.reason.empty() &&
         std::chrono::steady_clock::now() < until) {
    xcb_disconnect(attempt.connection);
    std::this_thread::sleep_for(kRetryPause);
    attempt = Connect(display);
  }
  if (attempt.error == 0) {
    XRefusalRelease();
    held = attempt.connection;
    return "";
  }
  xcb_disconnect(attempt.connection);
  switch (attempt.error) {
    case XCB_CONN_ERROR:
      // Only a server's refusal carries a reason; without one the connection broke off or
      // could not be made, which is no refusal.
      if (attempt.reason.empty()) {
        return "cannot open display " + display +
               ": the connection to its X server failed before it was answered";
      }
      return "the X server of display " + display + " refused the connection: " + attempt.reason;
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "cannot open display " + display + ": the X server has no such screen";
    default:
      return "cannot open display " + display;
  }
}

void XRefusalRelease() {
  if (held) xcb_disconnect(held);
  held = nullptr;
}

}  // namespace platform
