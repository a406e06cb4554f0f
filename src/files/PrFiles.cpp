#include "files/PrFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/App.h"
#include "lib/FileLib.h"
#include "platform/DesktopOpener.h"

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

}  // namespace

void PrFiles::OpenHelp() const {
  if (!Help.empty()) {
    const platform::FolderItem item = FileLib::GetItemFromPosix(Help, App::Root);
    const platform::FolderItem file = item ? InsideRoot(item, App::Root) : platform::FolderItem();
    if (file && platform::OpenDocument(file)) return;
  }
  // The help window takes the rest: the HelpAs text file, else its built-in help text.
}
