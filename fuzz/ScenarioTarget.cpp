// A scenario file compiled by the one-file compile job of a development game, into the
// running machine as a jump into that file compiles it. An input that sets up a game (a line
// that begins with "*game.id", the game's identity) is compiled as setting.txt instead, under
// the rules of that file alone (its format lines, the check at its end that every required
// item is set), as the program compiles it first.

#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "compiler/CompileEvents.h"
#include "compiler/ThreadCompile.h"

namespace fuzz {

namespace {

constexpr std::string_view kSettingFile = "setting.txt";
constexpr std::string_view kScenarioFile = "fuzz.txt";
constexpr std::string_view kSettingMark = "*game.id";

}  // namespace

bool IsSettingInput(std::string_view text) {
  return text.starts_with(kSettingMark) ||
         text.find("\n" + std::string(kSettingMark)) != std::string_view::npos;
}

int FuzzScenario(const uint8_t* data, size_t size) {
  const std::string_view text = Bytes(data, size);
  const std::filesystem::path folder = FuzzGame::Scratch() / "development" / "data";
  // Only this input's file is in the game: neither file of an earlier input stays.
  std::error_code ec;
  std::filesystem::remove(folder / kSettingFile, ec);
  std::filesystem::remove(folder / kScenarioFile, ec);
  const std::string_view name = IsSettingInput(text) ? kSettingFile : kScenarioFile;
  if (!FuzzGame::WriteFile(folder / name, text)) return 0;
  FuzzGame& game = FuzzGame::Get();
  game.Reset();
  if (!game.StartDevelopment(folder.parent_path()).empty()) return 0;
  CompileEvents events;
  ThreadCompile job(game.Develop(), events);
  if (!job.Init().empty()) return 0;
  job.RunMode = ThreadCompile::kOneFile;
  job.Files.emplace_back(name);
  job.RunToEnd();
  game.EndInput();
  return 0;
}

}  // namespace fuzz
