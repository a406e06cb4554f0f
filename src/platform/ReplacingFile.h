#pragma once

#include <string>
#include <string_view>

#include "platform/FolderItem.h"
#include "platform/QuitSignalsElsewhere.h"

namespace platform {

// The new contents of a file, written piece by piece into a temporary file in the same folder
// and renamed into place only by Commit, so that the file keeps its old contents (or stays
// absent) whenever the new ones cannot be written whole. Dropped without Commit, the
// temporary file is deleted. A program killed while it writes (or a power cut) leaves the
// temporary file behind: its name, "." + the target's name + kMark + six letters or digits,
// marks it as this program's, and it is locked for as long as it is being written, so that
// DelLeft can tell a left one from one that another running program is writing.
class ReplacingFile {
 public:
  static constexpr std::string_view kMark = ".velkor-tmp-";

  // Removes from `folder` the temporary files of ended writes: those of this user named as
  // above (never through a link) that no running program locks, by flock or by a record
  // lock (fcntl). Every other file stays.
  static void DelLeft(const FolderItem& folder);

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
  // The system's reason for the first failure; "" while nothing has failed.
  const std::string& Error() const { return error_; }

 private:
  void Discard();
  // Makes and locks the temporary file; false (and none) when a DelLeft took it first.
  bool MakeTemp(const std::string& pattern);
  // Notes the reason of the failure that errno holds, unless an earlier one is noted.
  void Failed();

  // Writing and putting on disk a large file may hold the thread for seconds where no caught
  // signal reaches it: the quit signals are taken elsewhere, at their arrival.
  QuitSignalsElsewhere aside_;
  std::string target_;
  std::string temp_;
  std::string error_;
  int fd_ = -1;
};

}  // namespace platform
