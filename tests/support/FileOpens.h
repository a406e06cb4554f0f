#pragma once

// What happens to the files of a few folders, as the kernel tells it (inotify): each file
// opened, for reading or writing, and each one made, by this process or any other, from the
// watch's start on. A test states with it that a step reads or writes no file, whatever
// layer of the program would have done so.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class FileOpens {
 public:
  explicit FileOpens(const std::vector<std::filesystem::path>& folders)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0) << "no file notifications";
    for (const std::filesystem::path& folder : folders) {
      const int watch = fd_ < 0 ? -1 : inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CREATE);
      EXPECT_GE(watch, 0) << "cannot watch " << folder;
      folders_[watch] = folder.filename().string();
    }
  }
  ~FileOpens() {
    if (fd_ >= 0) close(fd_);
  }
  FileOpens(const FileOpens&) = delete;
  FileOpens& operator=(const FileOpens&) = delete;

  // The events since the watch began or the last Take, in order, each as "opened FOLDER/NAME"
  // or "made FOLDER/NAME" (a file opened as it is made is told both ways).
  std::vector<std::string> Take() {
    std::vector<std::string> seen;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; fd_ >= 0 && (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string name = event->len > 0 ? event->name : "";
        const std::string what = event->mask & IN_CREATE ? "made " : "opened ";
        seen.push_back(what + folders_[event->wd] + "/" + name);
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
    return seen;
  }

 private:
  int fd_;
  std::map<int, std::string> folders_;
};

}  // namespace testsupport
