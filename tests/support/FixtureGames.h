#pragma once

// The game folders of the tests' own, under tests/fixtures/games, and copies of them.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace driver {

// A game folder of the tests' own, under tests/fixtures/games. The tests' folder comes from
// the build as an absolute path: a source path relative to the build folder would be wrong
// from the folder the tests run in.
inline std::filesystem::path FixtureGame(std::string_view name) {
  return std::filesystem::path(VELKOR_TESTS_DIR) / "fixtures" / "games" / name;
}

// Copies a fixture game into `to`, so that nothing the compiler, the packaging or the game
// writes lands in the source tree. "" or the copy's error.
inline std::string CopyFixtureGame(std::string_view name, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::copy(FixtureGame(name), to,
                        std::filesystem::copy_options::recursive |
                            std::filesystem::copy_options::overwrite_existing,
                        ec);
  return ec ? ec.message() : "";
}

// The demo game as the build assembles it: its scenarios and the pictures drawn for it.
inline std::filesystem::path DemoGame() { return VELKOR_DEMO_DIR; }

}  // namespace driver
