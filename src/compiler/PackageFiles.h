#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/PackageWriter.h"

class CompileEvents;
class VKDPrefs;
namespace platform {
class ReplacingFile;
}

// The package files of the running game, written into the game root beside the data folder:
// src.vkd from the machine's main bank, its two variable stores and the file manager's
// resource list, and arc.vkd from the resources of that list, in the same order. Each file is
// written under a temporary name beside its place and renamed into it once whole, so a failed
// packaging never leaves a half-written package behind.
//
// src.vkd, every number little-endian:
//   0    32 bytes  header line "Vlkr" "SRCD" "0302" and the game's identity and version
//   32   48 bytes  per section the pair (0, start offset)
//   80   ...       1 resource names, 2 anchors, 3 global and 4 local variable names,
//                  5 the scrambled line index, 6 bytecode, back to back
// arc.vkd is described with its reader, ArcVkd.
class PackageFiles : public PackageWriter {
 public:
  // The options are read when arc.vkd is written, so they must outlive the writer.
  explicit PackageFiles(const VKDPrefs& prefs);

  std::string RestoreResourceList() override;
  std::string SaveSRCD(CompileEvents& events) override;
  std::string SaveARCD(CompileEvents& events) override;

  // The whole src.vkd of the running game.
  static std::string SrcBytes();
  // src.vkd from its header line and its six sections.
  static std::string SrcFile(std::string_view header, const std::vector<std::string>& sections);

 private:
  // Appends entry `index` to the archive at offset `at`, which it moves past the entry,
  // reading the resource into `bytes`; "" or the error text.
  std::string AppendEntry(platform::ReplacingFile& out, size_t& at, std::string& bytes,
                          int32_t index, CompileEvents& events) const;
  // A JPEG resource without its metadata when the options ask for it.
  void Lighten(std::string& bytes, int32_t index, CompileEvents& events) const;

  const VKDPrefs& prefs_;
};
