// The fuzz programs start themselves again with the address layout fixed, so that replays of
// the same inputs cover the same code.

#include <gtest/gtest.h>
#include <sys/personality.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "FixedAddresses.h"

namespace {

// The child's exit status when the start returned instead of replacing the child.
constexpr int kReturned = 42;

struct Child {
  std::string output;  // what the started program wrote
  int status = -1;     // its exit status
};

// Runs `before`, then StartWithFixedAddresses with a program that prints the personality of
// the process it runs in, in a child process.
Child RunChild(const std::function<void()>& before) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[0]);
    before();
    char* const argv[] = {const_cast<char*>("cat"), const_cast<char*>("/proc/self/personality"),
                          nullptr};
    fuzz::StartWithFixedAddresses("/bin/cat", argv);
    _exit(kReturned);
  }
  close(pipe_ends[1]);
  Child child;
  char buffer[64];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    child.output.append(buffer, size_t(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    child.status = WEXITSTATUS(status);
  }
  return child;
}

// Whether this system lets a process fix the layout of the programs it starts: a container's
// system-call filter may refuse it, and then the fuzz programs run on as they are.
bool LayoutCanBeFixed() {
  int answer = 0;
  const pid_t pid = fork();
  if (pid == 0) _exit(personality(ADDR_NO_RANDOMIZE) == -1 ? 1 : 0);
  return pid > 0 && waitpid(pid, &answer, 0) == pid && WIFEXITED(answer) &&
         WEXITSTATUS(answer) == 0;
}

TEST(FixedAddressesTest, TheProgramStartsWithTheLayoutFixed) {
  if (!LayoutCanBeFixed()) GTEST_SKIP() << "this system refuses a fixed address layout";
  const Child child = RunChild([] {});
  ASSERT_EQ(child.status, 0) << "the program did not start";
  const unsigned long shown = std::strtoul(child.output.c_str(), nullptr, 16);
  EXPECT_NE(shown & ADDR_NO_RANDOMIZE, 0u) << child.output;
}

TEST(FixedAddressesTest, AFixedLayoutStartsNothingAgain) {
  const Child child = RunChild([] { (void)personality(ADDR_NO_RANDOMIZE); });
  EXPECT_EQ(child.status, kReturned);
  EXPECT_EQ(child.output, "");
}

}  // namespace
