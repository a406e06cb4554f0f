#include "platform/ReplacingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

ReplacingFile::ReplacingFile(const FolderItem& target) {
  if (!target || target.IsFolder()) return;
  target_ = target.Path().string();
  temp_ = target_ + ".XXXXXX";
  fd_ = mkstemp(temp_.data());
}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Append(std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (Ok() && left > 0) {
    const ssize_t n = write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Discard();
    if (n > 0) p += n, left -= size_t(n);
  }
  return Ok();
}

bool ReplacingFile::Commit() {
  if (!Ok()) return false;
  bool ok = fchmod(fd_, 0644) == 0 && fsync(fd_) == 0;
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  ok = ok && std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) unlink(temp_.c_str());
  return ok;
}

void ReplacingFile::Discard() {
  if (!Ok()) return;
  close(fd_);
  unlink(temp_.c_str());
  fd_ = -1;
}

}  // namespace platform
