#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderItem.h"

class CompileEvents;

// The scenario files of a data folder for a packaging run, found one folder entry per step.
// A file is a scenario when it begins with a tag line, whatever its name; a sub-folder's
// files follow at the sub-folder's place in its parent (depth first). Entries are taken in
// the byte order of their UTF-8 names, so that files, code and resource numbers come out in
// the same order on every machine.
class VkdCue {
 public:
  // The first 8 bytes that make a file a scenario.
  static bool IsScenarioTag(std::string_view head);

  // Begins with the data folder itself, whose status line is raised at once.
  void Start(const platform::FolderItem& dataFolder, CompileEvents& events);
  // Looks at one entry: appends a scenario file's path (relative to the data folder, "/"
  // separated) to `files`, or begins a sub-folder. False once the scan is complete.
  bool Step(std::vector<std::string>& files, CompileEvents& events);

 private:
  struct Folder {
    std::vector<platform::FolderItem> entries;
    size_t next = 0;
  };

  void Enter(const platform::FolderItem& folder, CompileEvents& events);
  void Look(const platform::FolderItem& entry, std::vector<std::string>& files,
            CompileEvents& events);
  static std::vector<platform::FolderItem> Entries(const platform::FolderItem& folder);

  platform::FolderItem data_;
  std::vector<Folder> open_;  // the folders being scanned, innermost last
};
