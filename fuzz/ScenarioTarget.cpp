// A scenario file compiled by the one-file compile job of a development game, into the
// running machine as a jump into that file compiles it.

#include <filesystem>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "compiler/CompileEvents.h"
#include "compiler/ThreadCompile.h"

namespace fuzz {

int FuzzScenario(const uint8_t* data, size_t size) {
  const std::filesystem::path root = FuzzGame::Scratch() / "development";
  if (!FuzzGame::WriteFile(root / "data" / "fuzz.txt", Bytes(data, size))) return 0;
  FuzzGame& game = FuzzGame::Get();
  game.Reset();
  if (!game.StartDevelopment(root).empty()) return 0;
  CompileEvents events;
  ThreadCompile job(game.Develop(), events);
  if (!job.Init().empty()) return 0;
  job.RunMode = ThreadCompile::kOneFile;
  job.Files.emplace_back("fuzz.txt");
  job.RunToEnd();
  return 0;
}

}  // namespace fuzz
