// Vlkr.ini read at the start of a packaged game: the base game is written once, the input
// beside it as its Vlkr.ini, and each run starts the game afresh, which reads it.

#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"

namespace fuzz {

namespace {

bool WriteBaseGame(const std::filesystem::path& root) {
  const std::string bytes = FuzzGame::ReadFile(BasePackage());
  return !bytes.empty() && WritePackage(bytes, root);
}

}  // namespace

int FuzzIni(const uint8_t* data, size_t size) {
  const std::filesystem::path root = FuzzGame::Scratch() / "ini";
  static const bool written = WriteBaseGame(root);
  if (!written || !FuzzGame::WriteFile(root / "Vlkr.ini", Bytes(data, size))) return 0;
  FuzzGame& game = FuzzGame::Get();
  game.Reset();
  (void)game.StartPackaged(root);
  return 0;
}

}  // namespace fuzz
