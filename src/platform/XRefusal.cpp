#include "platform/XRefusal.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>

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

}  // namespace

std::string XRefusal(const std::string& display) {
  HeldStandardError held;
  xcb_connection_t* const connection = xcb_connect(display.c_str(), nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  const std::string reason = OneLine(held.Release());
  switch (error) {
    case 0:
      return "";
    case XCB_CONN_ERROR:
      return "the X server of display " + display + " refused the connection" +
             (reason.empty() ? "" : ": " + reason);
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "cannot open display " + display + ": the X server has no such screen";
    default:
      return "cannot open display " + display;
  }
}

}  // namespace platform
