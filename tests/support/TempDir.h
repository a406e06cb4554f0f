#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

// The build's folder for what tests write.
inline std::filesystem::path OutputDir() { return VELKOR_TEST_OUTPUT_DIR; }

// A fresh folder of its own under the build's test output folder, removed with everything in
// it when the test ends; tests may run in parallel processes, so the name is never shared.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (OutputDir() / "velkor-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
  }
  ~TempDir() {
    std::error_code ec;
    // Give write permission back to anything a test locked so that it can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      chmod(it->path().c_str(), it->is_directory() ? 0755 : 0644);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Writes a file below the folder (making the folders on the way) and gives its path.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
  }

  // A file of `size` bytes that begins with `head` and ends with `tail`, the zeros between
  // them a hole that takes no disk, as the file system makes of a file grown by truncation.
  std::filesystem::path WriteSparse(const std::filesystem::path& relative, std::string_view head,
                                    uintmax_t size, std::string_view tail = {}) const {
    const std::filesystem::path file = Write(relative, head);
    std::filesystem::resize_file(file, size - tail.size());
    std::ofstream(file, std::ios::binary | std::ios::app)
        .write(tail.data(), std::streamsize(tail.size()));
    return file;
  }

 private:
  std::filesystem::path path_;
};

// The whole contents of a file; "" when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
