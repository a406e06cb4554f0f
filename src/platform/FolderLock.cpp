/*
 * Polls for an exclusive flock on the folder's descriptor until it is granted, fails outright or
 * patience runs out.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform {

namespace {

constexpr std::chrono::milliseconds kRetry{2};

}  // namespace

FolderLock::FolderLock(const FolderItem& folder, std::chrono::milliseconds patience) {
  if (!folder) return;
  fd_ = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  const auto until = std::chrono::steady_clock::now() + patience;
  // LOCK_NB returns at once, so the deadline can be checked between tries; with zero patience the
  // lock is still tried once.
  while (!(held_ = flock(fd_, LOCK_EX | LOCK_NB) == 0)) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
      return;
    }
    std::this_thread::sleep_for(kRetry);
  }
}

FolderLock::~FolderLock() {
  // Closing the folder lets its lock go.
  if (fd_ >= 0) close(fd_);
}

}  // namespace platform
