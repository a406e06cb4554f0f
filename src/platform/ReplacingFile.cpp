/*
 * Writes new contents to a locked temporary file beside the target, then renames it over the
 * target. The descriptor carries the state: it is -1 after a failure, a commit or a discard, so
 * the destructor removes only an unfinished write.
 */
#include "platform/ReplacingFile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

constexpr int kTries = 100;  // names made before the write gives up

}  // namespace

ReplacingFile::ReplacingFile(const FolderItem& target) {
  if (!target || target.IsFolder()) {
    error_ = "not a file";
    return;
  }
  target_ = target.Path().string();
  const std::string pattern =
      (target.Path().parent_path() / ("." + target.Name() + std::string(kMark) + "XXXXXX"))
          .string();
  // Only a name lost to a sweep is tried again; an mkstemp error fills error_ and ends the loop.
  for (int tries = 0; tries < kTries && error_.empty(); ++tries) {
    if (MakeTemp(pattern)) return;
  }
  if (error_.empty()) error_ = "no temporary name could be made";
}

bool ReplacingFile::MakeTemp(const std::string& pattern) {
  // mkstemp overwrites the X's in place, so each try needs a fresh copy.
  temp_ = pattern;
  fd_ = mkstemp(temp_.data());
  if (fd_ < 0) {
    Failed();
    return false;
  }
  // A sweep that found the new file before its lock removes it while it holds the lock: the
  // file then has no name any more, and another is made.
  struct stat st {};
  if (flock(fd_, LOCK_EX) == 0 && fstat(fd_, &st) == 0 && st.st_nlink == 0) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Append(std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (Ok() && left > 0) {
    const ssize_t n = write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      Failed();
      // Sets fd_ to -1, which ends the loop through Ok().
      Discard();
    }
    if (n > 0) p += n, left -= size_t(n);
  }
  return Ok();
}

bool ReplacingFile::Commit() {
  if (!Ok()) return false;
  // mkstemp creates the file as 0600, hence the mode; fsync precedes the rename so that the
  // target's name is not given to contents still unwritten.
  bool ok = fchmod(fd_, 0644) == 0 && fsync(fd_) == 0;
  if (!ok) Failed();
  if (close(fd_) != 0 && ok) {
    Failed();
    ok = false;
  }
  fd_ = -1;
  if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) {
    Failed();
    ok = false;
  }
  // With fd_ already -1, Discard would skip this file.
  if (!ok) unlink(temp_.c_str());
  return ok;
}

void ReplacingFile::Failed() {
  if (error_.empty()) error_ = std::error_code(errno, std::generic_category()).message();
}

void ReplacingFile::Discard() {
  if (!Ok()) return;
  close(fd_);
  unlink(temp_.c_str());
  fd_ = -1;
}

}  // namespace platform
