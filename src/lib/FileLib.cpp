#include "lib/FileLib.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "lib/StringLib.h"

namespace FileLib {

namespace {

platform::FolderItem Fail(int32_t code) {
  LastErrorCode = code;
  return {};
}

}  // namespace

std::string ExtInfo(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? "" : std::string(name.substr(dot + 1));
}

platform::FolderItem GetItemFromPosix(std::string_view path, const platform::FolderItem& base) {
  LastErrorCode = 0;
  if (!base) return {};
  platform::FolderItem item = base;
  std::string_view rest = StringLib::TrimBlanks(path);
  for (bool last = false; !last;) {
    const size_t slash = rest.find('/');
    last = slash == std::string_view::npos;
    const std::string_view part = rest.substr(0, slash);
    rest = last ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == "..") return Fail(2);
    item = item.Child(part);
    if (!item) return Fail(1);
    if (!item.Exists()) return Fail(2);
  }
  return item;
}

std::string GetPathFromItem(const platform::FolderItem& item, const platform::FolderItem& base) {
  const std::string path = item.AbsolutePath();
  const std::string root = base.AbsolutePath();
  // Only a path that starts with the base's is inside it; the base's path may also occur
  // further along the path of an item elsewhere.
  if (root.empty() || !path.starts_with(root)) return path;
  return path.substr(root.size());
}

namespace {

// The variables that name a temporary folder, in the order they are asked.
constexpr const char* kTmpVariables[] = {"TMPDIR", "TMP", "TEMP", "TEMPDIR"};

}  // namespace

platform::FolderItem GetTmpFolder() {
  LastErrorCode = 0;
  // The first folder named is the one asked for even when it is missing or no folder: its
  // user gets the line that says it gave way to the next (TempFold), never a silent /tmp.
  for (const char* name : kTmpVariables) {
    const char* path = std::getenv(name);
    if (path && *path) return platform::FolderItem(path);
  }
  return platform::FolderItem("/tmp");
}

std::vector<platform::FolderItem> OtherTmpFolders(const platform::FolderItem& used) {
  std::vector<platform::FolderItem> others;
  const auto add = [&](const char* path) {
    if (!path || !*path) return;
    const platform::FolderItem folder(path);
    if (!folder.IsFolder() || folder.AbsolutePath() == used.AbsolutePath()) return;
    for (const platform::FolderItem& other : others) {
      if (other.AbsolutePath() == folder.AbsolutePath()) return;
    }
    others.push_back(folder);
  };
  for (const char* name : kTmpVariables) add(std::getenv(name));
  add("/tmp");
  return others;
}

std::string GetFileHeader(const platform::FolderItem& item, size_t n) {
  LastErrorCode = 0;
  if (!item) {
    LastErrorCode = 1;
    return "";
  }
  std::string head;
  if (!item.ReadAt(0, n, head)) LastErrorCode = 4;
  return head;
}

std::string GetLastErrorMsg() {
  switch (LastErrorCode) {
    case 1: return "アクセスできません";
    case 2: return "存在なし";
    case 3: return "書込不可";
    case 4: return "書込失敗";
    default: return "";
  }
}

std::string GetIDv1(const platform::FolderItem& item) {
  constexpr size_t kTag = 128, kTitle = 30;
  if (!item.Exists() || item.Size() < int64_t(kTag)) return "";
  std::string tag;
  if (!item.ReadAt(uint64_t(item.Size()) - kTag, 3 + kTitle, tag) || tag.size() < 3) return "";
  std::string magic = tag.substr(0, 3);
  std::transform(magic.begin(), magic.end(), magic.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (magic != "tag") return "";
  // The title field is padded with blanks or zero bytes.
  std::string title = tag.substr(3);
  title.erase(std::find(title.begin(), title.end(), '\0'), title.end());
  return std::string(StringLib::TrimBlanks(title));
}

std::string FWrite(const platform::FolderItem& item, std::string_view, std::string_view data,
                   std::string* reason) {
  LastErrorCode = 0;
  std::string why;
  if (!item) {
    LastErrorCode = 1;
  } else if (item.Locked()) {
    LastErrorCode = 3;
    why = kReadOnly;
  } else {
    why = item.Write(data);
    if (!why.empty()) LastErrorCode = 4;
  }
  if (reason) *reason = why;
  return GetLastErrorMsg();
}

}  // namespace FileLib
