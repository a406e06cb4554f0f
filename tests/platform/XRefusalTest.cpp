// The X server is asked to let the program in before the toolkit starts. Only a server's
// refusal carries a reason; a connection closed unanswered (a server resetting as its last
// client left, or too busy) is tried again for a moment and never called a refusal. Servers
// are stood in for by a loopback socket of the test's own that answers the set-up request.

#include "platform/XRefusal.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kXTcpPortBase = 6000;
constexpr int kGoneWaitMs = 10000;  // a generous bound for a closed connection to be seen

// How the stand-in server answers one set-up request: it hangs up unanswered, refuses with a
// reason, or accepts.
struct Answer {
  enum Kind { Close, Refuse, Accept } kind;
  std::string reason;
};

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

// The server's reply to a set-up request, little-endian as the request asked.
std::vector<uint8_t> Reply(const Answer& answer) {
  constexpr size_t kHead = 8, kSetupRest = 32, kScreen = 40;
  std::vector<uint8_t> bytes(kHead);
  Put16(bytes, 2, 11);  // protocol 11.0
  if (answer.kind == Answer::Refuse) {
    bytes[1] = uint8_t(answer.reason.size());
    bytes.insert(bytes.end(), answer.reason.begin(), answer.reason.end());
    bytes.resize((bytes.size() + 3) / 4 * 4);
  } else {
    // One screen of no depths, no vendor text, no pixmap formats.
    bytes[0] = 1;
    bytes.resize(kHead + kSetupRest + kScreen);
    bytes[kHead + 8] = 0xff;  // resource id mask 0x001fffff
    bytes[kHead + 9] = 0xff;
    bytes[kHead + 10] = 0x1f;
    Put16(bytes, kHead + 18, 0xffff);  // maximum request length
    bytes[kHead + 20] = 1;             // one screen
    bytes[kHead + 26] = 8;             // min keycode
    bytes[kHead + 27] = 255;           // max keycode
  }
  Put16(bytes, 6, uint16_t((bytes.size() - kHead) / 4));
  return bytes;
}

bool ReadAll(int fd, size_t n) {
  std::vector<char> buffer(n);
  size_t got = 0;
  while (got < n) {
    const ssize_t r = read(fd, buffer.data() + got, n - got);
    if (r <= 0) return false;
    got += size_t(r);
  }
  return true;
}

// Reads a whole set-up request; false for a connection that sent none.
bool ReadSetupRequest(int fd) {
  uint8_t head[12];
  size_t got = 0;
  while (got < sizeof head) {
    const ssize_t r = read(fd, head + got, sizeof head - got);
    if (r <= 0) return false;
    got += size_t(r);
  }
  const auto pad = [](size_t n) { return (n + 3) / 4 * 4; };
  const size_t name = head[6] | head[7] << 8, data = head[8] | head[9] << 8;
  return ReadAll(fd, pad(name) + pad(data));
}

// A stand-in X server on a free loopback port: each set-up request gets the next answer of
// its list, the last one over and over. An accepted connection is kept open to see its end.
class StandInServer {
 public:
  explicit StandInServer(std::vector<Answer> answers)
      : answers_(std::move(answers)), fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(fd_, 8), 0);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~StandInServer() {
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
    if (accepted_ >= 0) close(accepted_);
  }
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  std::string Display() const { return "127.0.0.1:" + std::to_string(port_ - kXTcpPortBase); }
  int Requests() const { return requests_; }
  // Whether the accepted connection was closed by the client within `ms` milliseconds.
  bool AcceptedGoneWithin(int ms) const {
    pollfd p{accepted_, POLLIN, 0};
    if (accepted_ < 0 || poll(&p, 1, ms) <= 0) return false;
    char byte;
    return read(accepted_, &byte, 1) == 0;
  }

 private:
  void Serve() {
    for (;;) {
      const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      if (!ReadSetupRequest(client)) {
        close(client);
        continue;
      }
      const size_t index = std::min(size_t(requests_), answers_.size() - 1);
      ++requests_;
      const Answer& answer = answers_[index];
      // Known before the reply, which the client may act on at once.
      if (answer.kind == Answer::Accept) accepted_ = client;
      if (answer.kind != Answer::Close) {
        const std::vector<uint8_t> reply = Reply(answer);
        EXPECT_EQ(write(client, reply.data(), reply.size()), ssize_t(reply.size()));
      }
      if (answer.kind != Answer::Accept) close(client);
    }
  }

  std::vector<Answer> answers_;
  int fd_;
  int port_ = 0;
  std::atomic<int> requests_ = 0;
  std::atomic<int> accepted_ = -1;
  std::thread thread_;
};

const Answer kClose{Answer::Close, ""};

TEST(XRefusalTest, AConnectionClosedUnansweredIsTriedAgainAndNeverCalledARefusal) {
  const struct {
    const char* name;
    std::vector<Answer> answers;
    std::string line;  // after "the X server of display D" or "cannot open display D"
    bool retried;
  } cases[] = {
      {"closed twice, then refused", {kClose, kClose, {Answer::Refuse, "no way"}},
       " refused the connection: no way", true},
      {"refused at once", {{Answer::Refuse, "Invalid MIT-MAGIC-COOKIE-1 key"}},
       " refused the connection: Invalid MIT-MAGIC-COOKIE-1 key", false},
      {"closed every time", {kClose},
       ": the connection to its X server failed before it was answered", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StandInServer server(c.answers);
    const std::string display = server.Display();
    const std::string line = platform::XRefusal(display);
    const std::string expected =
        (c.line.starts_with(":") ? "cannot open display " : "the X server of display ") +
        display + c.line;
    EXPECT_EQ(line, expected);
    if (c.retried) {
      EXPECT_GT(server.Requests(), 1);
    } else {
      EXPECT_EQ(server.Requests(), 1);
    }
  }
}

// The check's connection stays until the toolkit has its own: a server that resets when its
// last client leaves would otherwise close the toolkit's as it arrives.
TEST(XRefusalTest, AServerThatAcceptsAfterAMomentLetsInAndKeepsTheConnectionUntilReleased) {
  const StandInServer server({kClose, kClose, {Answer::Accept, ""}});
  EXPECT_EQ(platform::XRefusal(server.Display()), "");
  EXPECT_EQ(server.Requests(), 3);
  EXPECT_FALSE(server.AcceptedGoneWithin(0));
  platform::XRefusalRelease();
  EXPECT_TRUE(server.AcceptedGoneWithin(kGoneWaitMs));
}

}  // namespace
