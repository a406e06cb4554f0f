#include "PackageInput.h"

#include "FuzzGame.h"
#include "SaveMutation.h"

namespace fuzz {

namespace {

// The archive's header line begins with the magic and its type.
constexpr std::string_view kArchiveHead = "VlkrARCD";
// The folder of the game's saves.
constexpr std::string_view kSaveFolder = "save";
// Resumes from the start of the base game to its scene.
constexpr int kSceneTurns = 12;

}  // namespace

PackageInput SplitPackage(std::string_view bytes) {
  const size_t at = bytes.find(kArchiveHead);
  if (at == std::string_view::npos) return {bytes, {}};
  return {bytes.substr(0, at), bytes.substr(at)};
}

std::string JoinPackage(std::string_view src, std::string_view arc) {
  return std::string(src) + std::string(arc);
}

std::filesystem::path PackageRoot() { return FuzzGame::Scratch() / "package"; }

bool WritePackage(std::string_view bytes, const std::filesystem::path& root) {
  const PackageInput input = SplitPackage(bytes);
  return FuzzGame::WriteFile(root / "src.vkd", input.src) &&
         FuzzGame::WriteFile(root / "arc.vkd", input.arc);
}

// A Vlkr.ini that an earlier run wrote on quitting, and the saves it made, are not part of
// this input.
std::string StartPackage(FuzzGame& game, std::string_view bytes) {
  const std::filesystem::path root = PackageRoot();
  std::error_code ec;
  std::filesystem::remove(root / "Vlkr.ini", ec);
  std::filesystem::remove_all(root / kSaveFolder, ec);
  if (!WritePackage(bytes, root)) return "cannot write the package";
  game.Reset();
  return game.StartPackaged(root);
}

std::string StartPackageFile(FuzzGame& game, const std::filesystem::path& file) {
  const std::string bytes = FuzzGame::ReadFile(file);
  if (bytes.empty()) return "cannot read " + file.string();
  return StartPackage(game, bytes);
}

std::filesystem::path BasePackage() {
  return std::filesystem::path(VELKOR_FUZZ_CORPUS) / "pack" / "scene.pkg";
}

size_t FilledSaveSections(std::string_view body) {
  size_t filled = 0;
  for (const SavedSection& section : SaveBodySections(body)) filled += section.length > 2;
  return filled;
}

std::string PlayBaseScene(FuzzGame& game) {
  const std::string package = FuzzGame::ReadFile(BasePackage());
  if (package.empty()) return "cannot read " + BasePackage().string();
  return PlayScene(game, package);
}

std::string PlayScene(FuzzGame& game, std::string_view package) {
  const std::string error = StartPackage(game, package);
  if (!error.empty()) return error;
  game.Resume(kSceneTurns);
  return game.Messages().empty() ? "" : game.Messages().front();
}

}  // namespace fuzz
