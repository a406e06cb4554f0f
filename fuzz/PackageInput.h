#pragma once

// The input of the package targets: src.vkd and arc.vkd back to back, the archive from its
// header line on, so that a package from the corpus is simply its two files joined.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzGame;

struct PackageInput {
  std::string_view src;
  std::string_view arc;  // empty when the input holds no archive header line
};

PackageInput SplitPackage(std::string_view bytes);
// The two files joined as the targets take them.
std::string JoinPackage(std::string_view src, std::string_view arc);
// Writes the package into a game folder of the scratch area (the same one each time) and
// starts it packaged on a reset game. "" or the text that ended the start.
std::string StartPackage(FuzzGame& game, std::string_view bytes);
// The same for a package in a file, as the targets that start from a game read it.
std::string StartPackageFile(FuzzGame& game, const std::filesystem::path& file);
// The folder that StartPackage writes the game into.
std::filesystem::path PackageRoot();
// Writes the package's two files into `root`; false on failure.
bool WritePackage(std::string_view bytes, const std::filesystem::path& root);

// The game the save and Vlkr.ini targets play in: the packaged seed of the corpus made from
// the "every" fixture game, which uses every command, at an eighth of its sizes.
std::filesystem::path BasePackage();
// Starts the base game and plays it to its scene: layers, both message windows, music and
// variables in use, so that every section of a save made now holds something. "" or the
// text that ended the start.
std::string PlayBaseScene(FuzzGame& game);
// The same for a package of the base game that is not yet in the corpus: the seed maker's.
std::string PlayScene(FuzzGame& game, std::string_view package);
// How many of a save body's six sections hold more than their own length field.
size_t FilledSaveSections(std::string_view body);

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
