// The private folders that ended programs left behind: how a running program marks its own,
// and how a new start finds and removes the others. The games' folders of temporary copies
// are marked so, and the fuzz programs' folders (fuzz/PrivateTemporaryFolder.cpp).

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

#include "files/TempFold.h"
#include "platform/LeftLock.h"

namespace {

constexpr char kNewLockName[] = "lock.new";
constexpr size_t kCopyDigits = 5;

bool FolderName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  return std::ranges::all_of(name.substr(prefix.size()),
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A name a keeper gives its files: its lock, the lock being made, or a copy's (five digits,
// "." and the extension, which may be empty).
bool KeepersName(std::string_view name) {
  if (name == TempFold::kLockName || name == kNewLockName) return true;
  if (name.size() <= kCopyDigits || name[kCopyDigits] != '.') return false;
  return std::ranges::all_of(name.substr(0, kCopyDigits),
                             [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The names in an open folder, "." and ".." left out.
std::vector<std::string> Names(int folder) {
  std::vector<std::string> names;
  const int copy = dup(folder);  // the listing closes its own descriptor
  DIR* dir = copy >= 0 ? fdopendir(copy) : nullptr;
  if (!dir) {
    if (copy >= 0) close(copy);
    return names;
  }
  // The copy shares the folder's reading position with every other copy: from the start.
  rewinddir(dir);
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

// Whether the open folder holds only what `left` lets go with it. A keeper's folder is made
// by mkdtemp, so that no one else may enter it, and holds plain files of the keeper's names; a
// folder of that name made otherwise (a player's own velkor-backup) stays.
bool OnlyItsOwn(int folder, const struct stat& st, TempFold::Left left) {
  if (left == TempFold::Left::kAnything) return true;
  if ((st.st_mode & 077) != 0) return false;
  return std::ranges::all_of(Names(folder), [folder](const std::string& name) {
    struct stat entry {};
    return KeepersName(name) && fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(entry.st_mode);
  });
}

// Removes the entry `name` of the open `folder`, a folder with everything in it (never
// through a link): a game's folder holds files only, a fuzz program's the folders of its games.
void DelEntry(int folder, const std::string& name) {
  if (unlinkat(folder, name.c_str(), 0) == 0 || errno != EISDIR) return;
  const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (inner < 0) return;
  for (const std::string& entry : Names(inner)) DelEntry(inner, entry);
  close(inner);
  unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

// Removes the entry `name` of `parent` when it is a private folder of this user (never
// through a link) whose lock nobody holds and that holds only what `left` allows. Its lock is
// held while it goes and its lock file goes last, so that a program that is just making it
// never takes it for its own.
void DelIfLeft(int parent, const std::string& name, TempFold::Left left) {
  const int folder =
      openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  const std::string lockName(TempFold::kLockName);
  struct stat st {};
  // A folder without a lock file is not judged: its program may be making it.
  const int lock = fstat(folder, &st) == 0 && st.st_uid == geteuid()
                       ? openat(folder, lockName.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                       : -1;
  if (platform::TakeLeftLock(lock) && OnlyItsOwn(folder, st, left)) {
    for (const std::string& entry : Names(folder)) {
      if (entry != lockName) DelEntry(folder, entry);
    }
    unlinkat(folder, lockName.c_str(), 0);
    unlinkat(parent, name.c_str(), AT_REMOVEDIR);
  }
  if (lock >= 0) close(lock);
  close(folder);
}

}  // namespace

// The lock file is made and locked under a name of its own and only then renamed into place:
// no other start ever finds the lock file of a living program free.
int TempFold::HoldLock(int folder) {
  const int lock =
      openat(folder, kNewLockName, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0) return -1;
  const std::string lockName(kLockName);
  if (flock(lock, LOCK_EX | LOCK_NB) != 0 ||
      renameat(folder, kNewLockName, folder, lockName.c_str()) != 0) {
    const int error = errno;
    unlinkat(folder, kNewLockName, 0);
    close(lock);
    errno = error;
    return -1;
  }
  return lock;
}

void TempFold::DelLeftFolders(const platform::FolderItem& from, std::string_view prefix,
                              Left left) {
  if (!from) return;
  const int parent = open(from.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return;
  for (const std::string& name : Names(parent)) {
    if (FolderName(name, prefix)) DelIfLeft(parent, name, left);
  }
  close(parent);
}
