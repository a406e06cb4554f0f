#pragma once

#include "platform/FolderItem.h"

namespace platform {

// Holds one file open, so that while it is held the system gives its number to no other file:
// a stamp taken of it never matches a later file that only happens to have its size and its
// time (a file replaced twice within a tick of the file clock, the second taking the number
// the first let go).
class FilePin {
 public:
  FilePin() = default;
  ~FilePin() { Release(); }
  FilePin(const FilePin&) = delete;
  FilePin& operator=(const FilePin&) = delete;
  FilePin(FilePin&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FilePin& operator=(FilePin&& other) noexcept;

  // Holds the file at `item` as it is now, letting go of the one held; its stamp, or the
  // stamp of no file when it cannot be opened.
  FolderItem::Stamp Hold(const FolderItem& item);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace platform
