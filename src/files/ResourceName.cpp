#include "files/ResourceName.h"

#include "files/ArcVkd.h"

namespace ResourceName {

namespace {

constexpr char kAsWritten = ':';

// A default extension is "." and the text the format command gave, or "" when none was given;
// a "/" would make it a folder below the name.
bool CanBeExtension(std::string_view ext) {
  return ext.empty() || (ext.front() == '.' && ext.find('/') == std::string_view::npos);
}

}  // namespace

std::string Registered(std::string_view name, std::string_view ext) {
  if (name.empty()) return "";
  if (name.front() == kAsWritten) return std::string(name.substr(1));
  return std::string(name).append(ext);
}

std::string FindRegistered(std::string_view name, std::string_view ext, const ArcVkd& list) {
  std::string registered = Registered(name, ext);
  if (list.Index(registered) != 0) return registered;
  for (size_t index = 1; index < list.Path.size(); ++index) {
    const std::string& path = list.Path[index];
    if (!path.starts_with(name)) continue;
    const std::string_view tail = std::string_view(path).substr(name.size());
    if (CanBeExtension(tail) && path == Registered(name, tail)) return path;
  }
  return Registered(name, "");
}

}  // namespace ResourceName
