#include "PrivateTemporaryFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/TempFold.h"
#include "platform/FolderItem.h"

namespace fuzz {

namespace {

// Not the name of a game's private folder ("velkor-" and six letters), which a start sweeps.
constexpr char kPrefix[] = "velkor-fuzz-tmp-";

std::filesystem::path& Made() {
  static std::filesystem::path path;
  return path;
}

// Marks the folder as a game marks its own, for as long as the process lives: the kernel lets
// go of the lock however the process ends, and the next fuzz program to start then removes it.
void HoldLockOf(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  (void)TempFold::HoldLock(fd);  // never closed: held until the process ends
  close(fd);
}

}  // namespace

std::string UsePrivateTemporaryFolder() {
  std::error_code ec;
  const std::filesystem::path shared = std::filesystem::temp_directory_path(ec);
  if (ec) return "no temporary folder: " + ec.message();
  // A run stopped by Ctrl+C, SIGTERM or a failing input ends without its exit handlers, its
  // folder left behind.
  TempFold::DelLeftFolders(platform::FolderItem(shared), kPrefix, TempFold::Left::kAnything);
  std::string pattern = (shared / (std::string(kPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return "cannot make " + pattern + ": " + std::strerror(errno);
  if (setenv("TMPDIR", pattern.c_str(), 1) != 0) {
    std::filesystem::remove(pattern, ec);
    return "cannot set TMPDIR";
  }
  HoldLockOf(pattern);
  Made() = pattern;
  // Registered before anything made below it registers its own end, so it runs after them.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Made(), ignored);
  });
  return "";
}

}  // namespace fuzz
