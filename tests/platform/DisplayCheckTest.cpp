// The display is looked for before the desktop application is made: a start without one ends
// with one line that names the display, never by the toolkit's abort. Servers are stood in
// for by sockets of the test's own that take connections.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/DisplayCheck.h"
#include "support/TempDir.h"

namespace {

using Variables = std::map<std::string, std::string>;

std::string Problem(const Variables& variables) {
  return platform::DisplayProblem([&variables](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  });
}

// A socket that listens, closed with the object.
class Listener {
 public:
  // At the path in the file system.
  explicit Listener(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    EXPECT_EQ(listen(fd_, 1), 0);
  }
  // On a free TCP port of the loopback address.
  Listener() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(fd_, 1), 0);
  }
  ~Listener() { close(fd_); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  int Port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
  }

 private:
  int fd_;
};

// No X server listens on a display of this number on a test machine.
constexpr char kNoServer[] = ":7391";

TEST(DisplayCheckTest, NamesTheDisplayThatCannotBeOpened) {
  const testsupport::TempDir runtime;
  const std::string folder = runtime.Path().string();
  const struct {
    Variables variables;
    std::string problem;
  } cases[] = {
      {{}, "cannot open display: DISPLAY is not set"},
      {{{"DISPLAY", ""}}, "cannot open display: DISPLAY is not set"},
      {{{"DISPLAY", kNoServer}}, "cannot open display :7391"},
      {{{"DISPLAY", "unix:7391.0"}}, "cannot open display unix:7391.0"},
      {{{"DISPLAY", "nonsense"}}, "cannot open display nonsense"},
      {{{"DISPLAY", kNoServer}, {"QT_QPA_PLATFORM", "xcb"}}, "cannot open display :7391"},
      {{{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", folder}},
       "cannot open Wayland display wayland-0"},
      {{{"QT_QPA_PLATFORM", "wayland"}}, "cannot open Wayland display wayland-0: "
                                          "XDG_RUNTIME_DIR is not set"},
      // A Wayland session tries Wayland first, then X; the line names both.
      {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", folder}, {"WAYLAND_DISPLAY", "w-1"}},
       "cannot open Wayland display w-1; cannot open display: DISPLAY is not set"},
      {{{"QT_QPA_PLATFORM", "wayland-egl;xcb:nomitshm"}, {"DISPLAY", kNoServer},
        {"XDG_RUNTIME_DIR", folder}},
       "cannot open Wayland display wayland-0; cannot open display :7391"},
      // Platforms that need no display start.
      {{{"QT_QPA_PLATFORM", "offscreen"}}, ""},
      {{{"QT_QPA_PLATFORM", "xcb;minimal"}}, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.variables) shown += " " + name + "=" + value;
    EXPECT_EQ(Problem(c.variables), c.problem) << shown;
  }
}

// A display whose server takes the connection is found, on each kind of address.
TEST(DisplayCheckTest, FindsADisplayThatAnswers) {
  const testsupport::TempDir runtime;
  const std::string folder = runtime.Path().string();
  const Listener wayland(folder + "/wayland-0");
  EXPECT_EQ(Problem({{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", folder}}), "");
  const Listener named(folder + "/w-7");
  EXPECT_EQ(Problem({{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", folder + "/w-7"}}), "");
  // The first platform that answers is enough.
  EXPECT_EQ(Problem({{"QT_QPA_PLATFORM", "xcb;wayland"}, {"XDG_RUNTIME_DIR", folder},
                     {"DISPLAY", kNoServer}}),
            "");
  const Listener x;
  ASSERT_GE(x.Port(), 6000);
  const std::string display = "127.0.0.1:" + std::to_string(x.Port() - 6000) + ".0";
  EXPECT_EQ(Problem({{"DISPLAY", display}}), "");
}

}  // namespace
