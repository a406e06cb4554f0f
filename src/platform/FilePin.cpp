/*
 * Opens a file and takes its stamp from that same descriptor, so the stamp describes exactly the
 * file being held.
 */
#include "platform/FilePin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FolderItem::Stamp FilePin::Hold(const FolderItem& item) {
  Release();
  if (!item) return {};
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, which S_ISREG then turns
  // down.
  fd_ = open(item.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    Release();
    return {};
  }
  return FolderItem::StampOf(st);
}

FilePin& FilePin::operator=(FilePin&& other) noexcept {
  if (this == &other) return *this;
  Release();
  fd_ = other.fd_;
  other.fd_ = -1;
  return *this;
}

void FilePin::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace platform
