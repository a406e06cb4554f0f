#include "files/PrFiles.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/App.h"
#include "lib/FileLib.h"
#include "platform/DesktopOpener.h"
#include "ui/WinHelp.h"

namespace {

namespace fs = std::filesystem;

// The file's real place, when it is inside the root's real place. The path itself cannot
// leave the root (FileLib refuses ".." and absolute names), but a link below the root can
// point anywhere.
platform::FolderItem InsideRoot(const platform::FolderItem& item,
                                const platform::FolderItem& root) {
  std::error_code ec;
  const fs::path file = fs::canonical(item.Path(), ec);
  if (ec) return {};
  const fs::path base = fs::canonical(root.Path(), ec);
  if (ec) return {};
  const auto [baseEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (baseEnd != base.end() || fileAt == file.end()) return {};
  return platform::FolderItem(file);
}

// The file that a setting's "/" path names below the game root; none for a folder, a missing
// file or one outside the root.
platform::FolderItem FileBelowRoot(std::string_view path) {
  if (path.empty()) return {};
  const platform::FolderItem item = FileLib::GetItemFromPosix(path, App::Root);
  const platform::FolderItem file = item ? InsideRoot(item, App::Root) : platform::FolderItem();
  return file && !file.IsFolder() ? file : platform::FolderItem();
}

}  // namespace

void PrFiles::OpenHelp() const {
  if (const platform::FolderItem document = FileBelowRoot(Help)) {
    if (platform::OpenDocument(document)) return;
  }
  // A help window that is already open takes the new text where it stands.
  if (const platform::FolderItem text = FileBelowRoot(HelpAs)) {
    WinHelp::Instance().Set(text);
    return;
  }
  WinHelp::Instance().Show();
}
