#pragma once

// Twelve names that reach one file of a data folder: "." steps, blanks around the name, a
// link to the file, a link to the folder, a hard link.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The names of `file` (a file directly in the data folder) once LinkNamesOfOneFile made the
// links; the first is the plain name.
inline std::vector<std::string> NamesOfOneFile(const std::string& file) {
  return {file,
          "./" + file,
          "././" + file,
          " " + file + " ",
          "./././" + file,
          "link-" + file,
          "here/" + file,
          "here/here/" + file,
          "./here/./" + file,
          "hard-" + file,
          "here/link-" + file,
          "here/./hard-" + file};
}

// Makes the links that NamesOfOneFile uses, in the data folder beside the file.
inline void LinkNamesOfOneFile(const std::filesystem::path& data, const std::string& file) {
  std::filesystem::create_symlink(file, data / ("link-" + file));
  std::filesystem::create_hard_link(data / file, data / ("hard-" + file));
  if (!std::filesystem::exists(data / "here")) {
    std::filesystem::create_directory_symlink(".", data / "here");
  }
}

}  // namespace testsupport
