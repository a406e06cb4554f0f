#pragma once

#include <chrono>

#include "platform/FolderItem.h"

namespace platform {

// A lock on a folder that the programs taking it hold one at a time (a flock of the folder),
// held while the object lives: two programs that each read, merge and replace one file of the
// folder take turns, so neither replaces what the other wrote meanwhile. A lock that another
// program holds for longer than `patience` is not waited for further, nor is one the system
// cannot give (a folder that cannot be opened): the caller goes on without it.
class FolderLock {
 public:
  FolderLock(const FolderItem& folder, std::chrono::milliseconds patience);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace platform
