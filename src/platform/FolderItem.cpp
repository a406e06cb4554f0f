/*
 * Answers questions about a path by asking the file system at each call; only the path is kept, so
 * two calls in a row may see different states. File system errors come back as empty, zero or
 * false results. Writes go through ReplacingFile, a single buffer being the one-piece case.
 */
#include "platform/FolderItem.h"

#include "platform/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

FolderItem::FolderItem(fs::path path) : path_(std::move(path)) {}

std::string FolderItem::Name() const { return path_.filename().string(); }

std::string FolderItem::AbsolutePath() const {
  std::error_code ec;
  std::string abs = fs::absolute(path_, ec).lexically_normal().string();
  // The trailing slash comes off first and returns only for an existing folder; the root keeps its
  // own.
  if (abs.size() > 1 && abs.back() == '/') abs.pop_back();
  if (IsFolder() && abs != "/") abs += '/';
  return abs;
}

FolderItem FolderItem::Child(std::string_view name) const {
  if (!IsFolder()) return {};
  return FolderItem(path_ / fs::path(name));
}

FolderItem FolderItem::Parent() const {
  if (!*this) return {};
  std::error_code ec;
  const fs::path abs = fs::absolute(path_, ec).lexically_normal();
  // "/a/b/" has no filename, so its first parent_path only drops the slash and the second gives
  // "/a". The root is its own parent.
  const fs::path parent = (abs.has_filename() ? abs : abs.parent_path()).parent_path();
  return parent.empty() ? FolderItem() : FolderItem(parent);
}

bool FolderItem::Exists() const {
  std::error_code ec;
  return *this && fs::exists(path_, ec);
}

bool FolderItem::IsFolder() const {
  std::error_code ec;
  return *this && fs::is_directory(path_, ec);
}

int64_t FolderItem::Size() const {
  std::error_code ec;
  const auto size = fs::file_size(path_, ec);
  return ec ? 0 : int64_t(size);
}

std::string FolderItem::Identity() const {
  struct stat st{};
  if (!*this || stat(path_.c_str(), &st) != 0) return "";
  return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino);
}

bool FolderItem::Locked() const {
  struct stat st{};
  if (!*this || stat(path_.c_str(), &st) != 0) return false;
  // Mode 0444 counts as locked; 0644 does not, since the owner's write bit remains.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

FolderItem::Stamp FolderItem::StampNow() const {
  struct stat st{};
  if (!*this || stat(path_.c_str(), &st) != 0) return {};
  return StampOf(st);
}

FolderItem::Stamp FolderItem::StampOf(const struct ::stat& st) {
  return {uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
          int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool FolderItem::CreateFolder() const {
  std::error_code ec;
  // False also when the folder already exists; missing parents are not made.
  return *this && fs::create_directory(path_, ec);
}

bool FolderItem::Delete() const {
  std::error_code ec;
  return *this && fs::remove(path_, ec);
}

bool FolderItem::ReadAt(uint64_t offset, size_t count, std::string& out) const {
  out.clear();
  if (!*this || IsFolder()) return false;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;
  in.seekg(std::streamoff(offset));
  if (!in) return true;
  out.resize(count);
  in.read(out.data(), std::streamsize(count));
  // Cuts the buffer to the bytes that arrived: 4 asked at offset 8 of a 10-byte file leave 2.
  // Reading at the end gives an empty `out` and still true.
  out.resize(size_t(in.gcount()));
  return true;
}

std::string FolderItem::Write(std::string_view data) const { return WritePieces({&data, 1}); }

std::string FolderItem::WritePieces(std::span<const std::string_view> pieces) const {
  ReplacingFile file(*this);
  for (const std::string_view piece : pieces) file.Append(piece);
  if (file.Commit()) return "";
  return file.Error();
}

}  // namespace platform
