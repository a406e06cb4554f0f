#include "files/TempFold.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>

#include "lib/FileLib.h"

namespace {

// An extension comes from a resource name; one that could name another folder is refused.
bool SafeExtension(std::string_view ext) {
  return ext.find('/') == std::string_view::npos && ext.find('\0') == std::string_view::npos;
}

// Creates the file only if no file of that name exists; 0 on success, else the errno.
int CreateExclusive(const platform::FolderItem& item) {
  const int fd = open(item.Path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

// Whether a file could not be made because of its folder, not its name: the folder takes no
// new file (no free inode, a quota, a read-only or refused folder) or is gone.
bool FolderRefuses(int error) {
  return error == ENOSPC || error == EDQUOT || error == EROFS || error == EACCES ||
         error == EPERM || error == ENOENT;
}

TempFold::Draw RandomDraw() {
  return [random = std::mt19937(std::random_device{}())]() mutable { return uint32_t(random()); };
}

}  // namespace

TempFold::TempFold(platform::FolderItem parent, Draw draw)
    : parent_(std::move(parent)),
      draw_(draw ? std::move(draw) : RandomDraw()),
      create_(CreateExclusive) {
  DelLeftFolders(parent_, kFolderPrefix);
}

TempFold::~TempFold() {
  DelAll();
  // Whatever a user still holds goes too: the program is quitting, and a reader that has the
  // file open keeps reading it after it is unlinked.
  spent_.push_back({folder_, lock_});
  for (const Private& made : spent_) {
    std::error_code ec;
    if (made.folder) std::filesystem::remove_all(made.folder.Path(), ec);
    // Let go only once the folder is gone, so that no other start takes it for a left one.
    if (made.lock >= 0) close(made.lock);
  }
}

bool TempFold::Del() {
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].use.expired()) items_[i].file.Delete();
    if (!items_[i].file.Exists()) items_.erase(items_.begin() + std::ptrdiff_t(i));
  }
  return items_.empty();
}

TempFold::Lease TempFold::Apd(const platform::FolderItem& item) {
  Lease lease = std::make_shared<char>('\0');
  items_.push_back({item, lease});
  return lease;
}

platform::FolderItem TempFold::NewItem(std::string_view ext) {
  FileLib::LastErrorCode = 3201;
  if (!MakeFolder()) return {};
  FileLib::LastErrorCode = 3211;
  if (!SafeExtension(ext)) return {};
  for (int tries = 0; tries < kNameTries; ++tries) {
    const std::string name = DrawName(ext);
    if (Listed(name)) continue;
    const platform::FolderItem candidate = folder_.Child(name);
    if (!candidate) return {};
    const int error = create_(candidate);
    if (error == 0) {
      FileLib::LastErrorCode = 0;
      return candidate;
    }
    if (error == EEXIST) continue;
    if (!FolderRefuses(error) || !Retreat(error)) return {};
  }
  return {};
}

bool TempFold::Fill(const platform::FolderItem& item, std::string_view bytes) {
  // O_NOFOLLOW and no O_CREAT: only the very file NewItem created is written.
  const int fd = open(item.Path().c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool written = true;
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    bytes.remove_prefix(size_t(n));
  }
  return close(fd) == 0 && written;
}

bool TempFold::Put(platform::FolderItem& item, std::string_view bytes, std::string_view ext) {
  while (!Fill(item, bytes)) {
    const int error = errno;
    item.Delete();
    item = {};
    if (!Retreat(error)) return false;
    item = NewItem(ext);
    if (!item) return false;
  }
  return true;
}

bool TempFold::DelAll(int passes) {
  for (int pass = 1; !Del(); ++pass) {
    if (pass >= passes) return false;
    // Gives a player that is closing on another thread the moment to let go of its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool TempFold::MakeFolder() {
  if (folder_.IsFolder()) return true;
  return MakeFolderIn(parent_) || MoveOn(errno);
}

platform::FolderItem TempFold::PlaceTrialCopy() {
  const int32_t code = FileLib::LastErrorCode;
  constexpr std::string_view kTrialExt = "tmp";
  platform::FolderItem trial = NewItem(kTrialExt);
  const bool taken = trial && Put(trial, "0", kTrialExt);
  if (trial) trial.Delete();
  FileLib::LastErrorCode = code;
  return taken ? parent_ : platform::FolderItem();
}

bool TempFold::Retreat(int error) {
  // With no other parent the folder stays: a smaller copy may still fit in it.
  if (others_.empty()) return MoveOn(error);
  if (folder_) spent_.push_back({folder_, lock_});
  folder_ = {};
  lock_ = -1;
  return MoveOn(error);
}

bool TempFold::MoveOn(int error) {
  platform::FolderItem failed = parent_;
  int reason = error;
  while (!others_.empty()) {
    const platform::FolderItem other = others_.front();
    others_.erase(others_.begin());
    DelLeftFolders(other, kFolderPrefix);
    if (!MakeFolderIn(other)) {
      failed = other;
      reason = errno;
      continue;
    }
    std::fprintf(stderr, "velkor: the temporary folder %s cannot be written (%s); %s is used\n",
                 parent_.Path().c_str(), std::strerror(error), other.Path().c_str());
    parent_ = other;
    return true;
  }
  if (!toldNone_) {
    std::fprintf(stderr,
                 "velkor: the temporary folder %s cannot be written (%s); no other is left\n",
                 failed.Path().c_str(), std::strerror(reason));
  }
  toldNone_ = true;
  return false;
}

// Makes the private folder in `parent` and holds its lock; false with errno when it cannot
// be made there.
bool TempFold::MakeFolderIn(const platform::FolderItem& parent) {
  struct stat st {};
  // The system's own reason: a folder below one that may not be entered is refused, not missing.
  if (stat(parent.Path().c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  std::string pattern = (parent.Path() / (std::string(kFolderPrefix) + "XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  const int folder = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int lock = folder >= 0 ? HoldLock(folder) : -1;
  const int error = errno;
  if (folder >= 0) close(folder);
  if (lock < 0) {
    // A folder that cannot hold its lock file takes no copy either (no free inode, say), and a
    // later start could not tell that it was left.
    rmdir(pattern.c_str());
    errno = error;
    return false;
  }
  if (lock_ >= 0) close(lock_);
  folder_ = platform::FolderItem(pattern);
  lock_ = lock;
  return true;
}

bool TempFold::Listed(const std::string& name) const {
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].file.Name() == name) return true;
  }
  return false;
}

std::string TempFold::DrawName(std::string_view ext) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05u", unsigned(draw_() % 65535));
  return std::string(digits) + "." + std::string(ext);
}
