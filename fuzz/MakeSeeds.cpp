// Writes the seed corpus of the fuzz targets (SeedCorpus.h) into CORPUS-FOLDER, as the
// fuzz_seeds build target does into fuzz/corpus:
//   velkor_fuzz_seeds CORPUS-FOLDER
// A seed that is the same as the one there but for the moment a save records is left as it is,
// so that making the seeds again changes only those that a change to the games or the records
// left behind; a seed of a target folder that is no longer made is removed. The inputs that
// fuzzing kept beside the seeds stay.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "FuzzGame.h"
#include "SeedCorpus.h"
#include "platform/Application.h"

namespace {

namespace fs = std::filesystem;
using fuzz::FuzzGame;

std::string WriteChanged(const fs::path& corpus, const fuzz::SeedFiles& seeds) {
  for (const auto& [place, bytes] : seeds) {
    const fs::path file = corpus / place;
    const bool same = fuzz::WithoutMoment(place, FuzzGame::ReadFile(file)) ==
                      fuzz::WithoutMoment(place, bytes);
    std::printf("%s: %zu bytes%s\n", file.string().c_str(), bytes.size(),
                same ? ", unchanged" : "");
    if (!same && !FuzzGame::WriteFile(file, bytes)) return "cannot write " + file.string();
  }
  return "";
}

std::string RemoveUnmade(const fs::path& corpus, const fuzz::SeedFiles& seeds) {
  std::set<fs::path> folders;
  for (const auto& [place, bytes] : seeds) folders.insert(corpus / fs::path(place).parent_path());
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const fs::path name = entry.path().filename();
      const std::string place = (folder.filename() / name).string();
      if (!fuzz::IsSeedName(name.string()) || seeds.contains(place)) continue;
      std::printf("%s: no longer made, removed\n", entry.path().string().c_str());
      if (!fs::remove(entry.path(), ec)) return "cannot remove " + entry.path().string();
    }
    if (ec) return folder.string() + ": " + ec.message();
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velkor_fuzz_seeds CORPUS-FOLDER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::Application application(argc, argv);
  fuzz::SeedFiles seeds;
  std::string error = fuzz::MakeSeeds(seeds);
  if (error.empty()) error = WriteChanged(argv[1], seeds);
  if (error.empty()) error = RemoveUnmade(argv[1], seeds);
  // The last game's temporary copies of sounds go with their folder; the game itself lives on
  // to the end of the process, as in the fuzz programs.
  FuzzGame::Get().LetGoOfFiles();
  if (!error.empty()) std::fprintf(stderr, "velkor_fuzz_seeds: %s\n", error.c_str());
  return error.empty() ? 0 : 1;
}
