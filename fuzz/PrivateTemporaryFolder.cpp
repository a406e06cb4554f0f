#include "PrivateTemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fuzz {

namespace {

// Not the name of a game's private folder ("velkor-" and six letters), which a start sweeps.
constexpr char kPattern[] = "velkor-fuzz-tmp-XXXXXX";

std::filesystem::path& Made() {
  static std::filesystem::path path;
  return path;
}

}  // namespace

std::string UsePrivateTemporaryFolder() {
  std::error_code ec;
  const std::filesystem::path shared = std::filesystem::temp_directory_path(ec);
  if (ec) return "no temporary folder: " + ec.message();
  std::string pattern = (shared / kPattern).string();
  if (!mkdtemp(pattern.data())) return "cannot make " + pattern + ": " + std::strerror(errno);
  if (setenv("TMPDIR", pattern.c_str(), 1) != 0) {
    std::filesystem::remove(pattern, ec);
    return "cannot set TMPDIR";
  }
  Made() = pattern;
  // Registered before anything made below it registers its own end, so it runs after them.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Made(), ignored);
  });
  return "";
}

}  // namespace fuzz
