// The temporary files that writes of ended programs left: found by their marked names and
// removed when no running program holds a lock on them.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/LeftLock.h"
#include "platform/ReplacingFile.h"

namespace platform {

namespace {

constexpr size_t kUnique = 6;  // the letters or digits mkstemp puts in place of "XXXXXX"

// "." + a name + the mark + six letters or digits, as the constructor makes them.
bool TemporaryName(std::string_view name) {
  const std::string_view mark = ReplacingFile::kMark;
  if (name.size() < 2 + mark.size() + kUnique || name.front() != '.') return false;
  const size_t at = name.size() - kUnique - mark.size();
  if (name.substr(at, mark.size()) != mark) return false;
  return std::ranges::all_of(name.substr(name.size() - kUnique),
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Removes the entry `name` of the open `folder` when it is a plain file of this user that no
// running program locks: the program's own writers hold a flock, another program may hold a
// record lock. It goes while its flock is held here, so that a writer that has just made it
// and waits for the lock finds it gone and makes another. A file held open without a lock
// cannot be told from a left one, and goes.
void DelIfLeft(int folder, const std::string& name) {
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  if (TakeLeftLock(fd)) unlinkat(folder, name.c_str(), 0);
  close(fd);
}

}  // namespace

void ReplacingFile::DelLeft(const FolderItem& folder) {
  if (!folder) return;
  const int fd = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.Path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (TemporaryName(name)) DelIfLeft(fd, name);
  }
  close(fd);
}

}  // namespace platform
