#include "compiler/VkdCue.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "compiler/CompileEvents.h"
#include "lib/FileLib.h"

namespace {

constexpr std::string_view kScanning = "走査中: ";
// setting.txt at the top of the data folder is always compiled first, and only once.
constexpr std::string_view kCueSettingFile = "setting.txt";
constexpr size_t kTagSize = 8;
constexpr size_t kCueHeadSize = 16;

}  // namespace

bool VkdCue::IsScenarioTag(std::string_view head) {
  const std::string_view tag = head.substr(0, kTagSize);
  return tag == "VlkrPlin" || tag == "VlkrSJIS" || tag == "VlkrUTF8";
}

void VkdCue::Start(const platform::FolderItem& dataFolder, CompileEvents& events) {
  data_ = dataFolder;
  open_.clear();
  Enter(dataFolder, events);
}

bool VkdCue::Step(std::vector<std::string>& files, CompileEvents& events) {
  while (!open_.empty() && open_.back().next >= open_.back().entries.size()) open_.pop_back();
  if (open_.empty()) return false;
  Folder& folder = open_.back();
  const platform::FolderItem entry = folder.entries[folder.next++];
  Look(entry, files, events);
  return true;
}

void VkdCue::Enter(const platform::FolderItem& folder, CompileEvents& events) {
  events.SetFiles(0, std::string(kScanning) + FileLib::GetPathFromItem(folder, data_));
  open_.push_back({Entries(folder), 0});
}

void VkdCue::Look(const platform::FolderItem& entry, std::vector<std::string>& files,
                  CompileEvents& events) {
  if (entry.IsFolder()) {
    // A linked folder could lead back to its own parent and the scan would never end.
    std::error_code ec;
    if (!std::filesystem::is_symlink(entry.Path(), ec)) Enter(entry, events);
    return;
  }
  const std::string path = FileLib::GetPathFromItem(entry, data_);
  if (path == kCueSettingFile) return;
  if (IsScenarioTag(FileLib::GetFileHeader(entry, kCueHeadSize))) files.push_back(path);
}

std::vector<platform::FolderItem> VkdCue::Entries(const platform::FolderItem& folder) {
  std::vector<std::filesystem::path> paths;
  std::error_code ec;
  // An entry that cannot be listed is passed over, as one that cannot be read would be.
  for (auto it = std::filesystem::directory_iterator(folder.Path(), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    paths.push_back(it->path());
  }
  std::sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  std::vector<platform::FolderItem> entries;
  entries.reserve(paths.size());
  for (const std::filesystem::path& path : paths) entries.emplace_back(path);
  return entries;
}
