#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

struct stat;

namespace platform {

// A file or folder by its path, existing or not. A default-made item is "none": no item at
// all, which is how lookups that could not even name an item answer.
class FolderItem {
 public:
  FolderItem() = default;
  explicit FolderItem(std::filesystem::path path);

  explicit operator bool() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }

  std::string Name() const;
  // The absolute path in UTF-8; a folder's ends with "/".
  std::string AbsolutePath() const;
  // The entry of that name inside this folder, existing or not; none when this item is not
  // an existing folder.
  FolderItem Child(std::string_view name) const;
  FolderItem Parent() const;

  bool Exists() const;
  bool IsFolder() const;
  int64_t Size() const;
  // A file that nobody may write to (no write permission bit at all) is locked, whoever asks.
  bool Locked() const;
  // The file itself, whatever path reaches it (through "." steps, links or another hard
  // link): its device and inode as text; "" when it does not exist.
  std::string Identity() const;

  // What tells one state of a file from another without reading it: which file the path
  // names (device and inode, new at every replacement), its size and its modification time.
  // Equal stamps mean the file was neither replaced nor written in between, as far as the
  // system can tell. A path that names nothing has the empty stamp.
  struct Stamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modified = 0;  // nanoseconds
    bool operator==(const Stamp&) const = default;
  };
  Stamp StampNow() const;
  // The stamp of what the system says of a file.
  static Stamp StampOf(const struct ::stat& st);

  bool CreateFolder() const;
  bool Delete() const;

  // Reads up to `count` bytes from `offset` into `out` (fewer at the end of the file);
  // false when the file cannot be opened.
  bool ReadAt(uint64_t offset, size_t count, std::string& out) const;
  // Replaces the file's contents with `data`: written to a temporary file in the same folder
  // and renamed into place, so a failure never leaves a half-written file. False on failure.
  bool WriteAll(std::string_view data) const { return Write(data).empty(); }
  // The same; "" when written, else the system's reason.
  std::string Write(std::string_view data) const;
  // The same for contents made of the pieces one after another, so that a large file is
  // never copied whole into one buffer before it is written.
  std::string WritePieces(std::span<const std::string_view> pieces) const;

 private:
  std::filesystem::path path_;
};

}  // namespace platform
