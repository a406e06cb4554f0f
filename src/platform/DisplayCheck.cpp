/*
 * Predicts whether a display can be opened by connecting to the servers' sockets and closing again
 * at once. The platform list comes from the environment, and each entry is tried in order until
 * one has no problem; only when all fail are their messages joined. An empty string means success
 * throughout. The environment is passed in as a function, so the same path serves a made-up
 * environment and the process's own, which the overloads without parameters supply.
 */
#include "platform/DisplayCheck.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/XRefusal.h"

namespace platform {

namespace {

constexpr int kXTcpPortBase = 6000;
constexpr std::string_view kXSocketFolder = "/tmp/.X11-unix/X";
constexpr char kDefaultWayland[] = "wayland-0";

// An unset variable and an empty one come back alike as "", so callers need one test. The null
// check matters because a string cannot be built from null.
std::string Variable(const Environment& environment, const char* name) {
  const char* value = environment(name);
  return value ? std::string(value) : std::string();
}

// Connects to the local socket at `path`, in the abstract namespace when `abstract`.
bool LocalSocketAnswers(const std::string& path, bool abstract) {
  // Zeroed in full, which supplies both the leading zero of an abstract name and the ending zero
  // of a path.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t offset = abstract ? 1 : 0;
  // Keeps one byte for the zero. With Linux's 108 bytes, a path may have up to 107 characters and
  // an abstract name up to 106 here.
  if (path.empty() || path.size() + offset >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The abstract name's leading zero, or the path's ending one, counts in the length.
  const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  close(fd);
  return answered;
}

bool TcpAnswers(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  // The port is passed as digits, so no service name is looked up. The family stays open, which
  // lets both IPv4 and IPv6 addresses come back.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool answered = false;
  for (const addrinfo* a = found; a && !answered; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    // A family this machine cannot make a socket for is passed over, and the next address still
    // gets its turn.
    if (fd < 0) continue;
    answered = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    close(fd);
  }
  freeaddrinfo(found);
  return answered;
}

// Whether the X server of DISPLAY ([HOST]:NUMBER[.SCREEN]) takes a connection.
bool XAnswers(const std::string& display) {
  // The last colon divides host and number, so a host that itself holds colons stays whole:
  // "::1:0" gives host "::1" and number 0.
  const size_t colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = display.substr(0, colon);
  const std::string rest = display.substr(colon + 1);
  // Drops the screen: ":0.1" gives "0". Without a dot, find returns npos and the whole rest is
  // taken.
  const std::string number = rest.substr(0, rest.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
  if (host.empty() || host == "unix") {
    const std::string path = std::string(kXSocketFolder) + number;
    // Display 1 is tried as /tmp/.X11-unix/X1, first as an abstract name and then as a file;
    // either one is enough.
    return LocalSocketAnswers(path, true) || LocalSocketAnswers(path, false);
  }
  // Display 1 on a named host is reached at port 6001.
  return TcpAnswers(host, kXTcpPortBase + std::atoi(number.c_str()));
}

// "" when the platform may start, else what could not be opened.
std::string PlatformProblem(std::string_view platform, const Environment& environment,
                            bool askServer) {
  if (platform == "xcb") {
    const std::string display = Variable(environment, "DISPLAY");
    if (display.empty()) return "cannot open display: DISPLAY is not set";
    if (!XAnswers(display)) return "cannot open display " + display;
    // The server is questioned only after its socket has answered, so a missing server and a
    // refusal give different messages.
    return askServer ? XRefusal(display) : "";
  }
  if (platform.starts_with("wayland")) {
    std::string display = Variable(environment, "WAYLAND_DISPLAY");
    if (display.empty()) display = kDefaultWayland;
    std::string path = display;
    // An absolute path is used as it stands and needs no XDG_RUNTIME_DIR. Otherwise, with the
    // folder /run/user/1000 and no name set, the socket is /run/user/1000/wayland-0.
    if (!path.starts_with('/')) {
      const std::string folder = Variable(environment, "XDG_RUNTIME_DIR");
      if (folder.empty()) {
        return "cannot open Wayland display " + display + ": XDG_RUNTIME_DIR is not set";
      }
      path = folder + "/" + display;
    }
    return LocalSocketAnswers(path, false) ? "" : "cannot open Wayland display " + display;
  }
  return "";
}

}  // namespace

std::vector<std::string> Platforms(const Environment& environment) {
  std::vector<std::string> platforms;
  const std::string listed = Variable(environment, "QT_QPA_PLATFORM");
  if (listed.empty()) {
    if (Variable(environment, "XDG_SESSION_TYPE") == "wayland") platforms.emplace_back("wayland");
    platforms.emplace_back("xcb");
    return platforms;
  }
  size_t from = 0;
  while (from <= listed.size()) {
    // A missing ";" gives npos, which is cut to the length, so the last entry is taken too. For
    // "wayland;xcb" the entries start at 0 and 8, and the next start, 12, ends the loop.
    const size_t end = std::min(listed.find(';', from), listed.size());
    const std::string entry = listed.substr(from, end - from);
    // Empty entries are skipped, and options after the first colon are cut off.
    if (!entry.empty()) platforms.push_back(entry.substr(0, entry.find(':')));
    from = end + 1;
  }
  return platforms;
}

std::string DisplayProblem(const Environment& environment, bool askServer) {
  std::string problems;
  for (const std::string& platform : Platforms(environment)) {
    const std::string problem = PlatformProblem(platform, environment, askServer);
    // One usable platform is enough, so problems gathered from earlier ones are dropped.
    if (problem.empty()) return "";
    problems += (problems.empty() ? "" : "; ") + problem;
  }
  return problems;
}

namespace {

// Variable copies the value at once, so the pointer into the process's environment is not kept.
const char* ProcessVariable(const char* name) { return std::getenv(name); }

}  // namespace

std::string DisplayProblem() { return DisplayProblem(ProcessVariable, true); }

std::vector<std::string> Platforms() { return Platforms(ProcessVariable); }

}  // namespace platform
