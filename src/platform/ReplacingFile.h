#pragma once

#include <string>
#include <string_view>

#include "platform/FolderItem.h"

namespace platform {

// The new contents of a file, written piece by piece into a temporary file in the same folder
// and renamed into place only by Commit, so that the file keeps its old contents (or stays
// absent) whenever the new ones cannot be written whole. Dropped without Commit, the
// temporary file is deleted.
class ReplacingFile {
 public:
  explicit ReplacingFile(const FolderItem& target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False once anything has failed, from the making of the temporary file on.
  bool Ok() const { return fd_ >= 0; }
  // Appends the bytes; false on failure, after which nothing more is written.
  bool Append(std::string_view bytes);
  // Puts the written contents on disk and in the target's place; false on failure.
  bool Commit();

 private:
  void Discard();

  std::string target_;
  std::string temp_;
  int fd_ = -1;
};

}  // namespace platform
