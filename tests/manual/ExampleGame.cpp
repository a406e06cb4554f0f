#include "ExampleGame.h"

#include <array>
#include <cstdint>

#include "ExampleLibrary.h"
#include "app/Globals.h"
#include "compiler/DevelopMgr.h"
#include "compiler/PackageFiles.h"
#include "compiler/ThreadCompile.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "files/SaveFolder.h"
#include "files/SaveLocal.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "ui/PrMenuItem.h"
#include "support/PrintedCompileJob.h"
#include "support/DemoFormats.h"

namespace manualplay {

namespace {

namespace fs = std::filesystem;
using fuzz::FuzzGame;

constexpr std::string_view kTag = "VlkrUTF8\n";
// The version before the identity: the key made at the identity takes the version set so far
// into the header of the game's saves.
constexpr std::string_view kCompleteSetting =
    "*window.size = 640, 480\n"
    "*define.startscenario = start\n"
    "*menu.titlescenario = title\n"
    "*game.version = 1.0.0.0\n"
    "*game.author = Author\n"
    "*game.title = Title\n"
    "*game.id = ID\n";
// The version that *game.version of the setting gives the running game.
constexpr std::array<int32_t, 4> kVersion = {1, 0, 0, 0};
constexpr std::string_view kPlainStart = "はじまり。\n";
// The save a player made and named, as the save dialog names it.
constexpr std::string_view kPlayersSave = "save1";
// Steps of the game's clock past the longest fade that leaves a scene for a load.
constexpr int kMostFadeSteps = 4000;

// The library, written once for the whole run.
const fs::path& Library() {
  static const fs::path folder = FuzzGame::Scratch() / "library";
  static const std::string error = WriteExampleLibrary(
      folder, ExampleGame::kScreenWidth, ExampleGame::kScreenHeight);
  static const fs::path none;
  return error.empty() ? folder : none;
}

}  // namespace

std::string ExampleGame::WriteGame(const ManualExample& example,
                                   std::string_view settingLines) const {
  const fs::path data = Root() / "data";
  std::error_code ec;
  fs::remove_all(Root(), ec);
  if (Library().empty()) return "the library of pictures and sounds cannot be written";
  fs::create_directories(data, ec);
  if (!ec) fs::copy(Library(), data, fs::copy_options::recursive, ec);
  if (ec) return ec.message();
  // A setting example comes last, so that what it sets holds.
  std::string setting = std::string(kTag) + std::string(testsupport::kDemoFormats) +
                        std::string(kCompleteSetting) + std::string(settingLines);
  std::string start = std::string(kTag) + std::string(kPlainStart);
  if (example.setting) {
    setting = example.whole ? example.text : setting + example.text + "\n";
  } else {
    start = example.whole ? example.text : std::string(kTag) + example.text + "\n";
  }
  start += ScenarioTail();
  return FuzzGame::WriteFile(data / "setting.txt", setting) &&
                 FuzzGame::WriteFile(data / "start.txt", start)
             ? ""
             : "cannot write the scenario";
}

// Compiled and packaged as the author's packaging command does, the player's save written
// with the game's own header.
std::string ExampleGame::Package() {
  game_.Reset();
  std::string error = game_.StartDevelopment(Root());
  if (error.empty()) {
    error = testsupport::RunPrintedCompileJob(game_.Develop(), ThreadCompile::kOneFile, nullptr,
                                              "setting.txt");
  }
  if (!error.empty()) return error;
  // The compiler leaves the version to the running game; the save's header holds it.
  game_.Memory().GLBL->Vers = kVersion;
  game_.Memory().GLBL->CreateID();
  SaveLocal& save = *game_.Memory().SAVE;
  error = save.SaveMemToBuf();
  if (!error.empty()) return error;
  if (!save.SaveBufToFile(game_.Memory().SaveFold->Item(kPlayersSave))) return "cannot save";
  PackageFiles writer(*game_.Develop().pVKD);
  return testsupport::RunPrintedCompileJob(game_.Develop(), ThreadCompile::kFullPackage, &writer,
                                           nullptr);
}

std::string ExampleGame::Start(const ManualExample& example, std::string_view settingLines) {
  packaged_ = true;
  std::string error = WriteGame(example, settingLines);
  if (error.empty()) error = Package();
  return error.empty() ? Restart() : error;
}

std::string ExampleGame::StartInMaking(const ManualExample& example,
                                       std::string_view settingLines) {
  packaged_ = false;
  const std::string error = WriteGame(example, settingLines);
  return error.empty() ? Restart() : error;
}

std::string ExampleGame::Restart() {
  game_.Reset();
  return packaged_ ? game_.StartPackaged(Root()) : game_.StartInMaking(Root());
}

bool ExampleGame::Load(std::string_view name) {
  MemoryMgr& ram = game_.Memory();
  if (!ram.MENU->mLoadEntry(ram.SaveFold->Item(name))) return false;
  // The scene fades out before the loaded game takes its place.
  const WinMain& window = game_.Window();
  for (int k = 0; k < kMostFadeSteps && window.Status == PresentStatus::LeaveForLoad; ++k) {
    game_.Tick();
  }
  return true;
}

void ExampleGame::Play(int turns, int frames) { game_.Resume(turns, frames); }

std::vector<std::string> ExampleGame::Saves() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Root() / "save", ec)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

}  // namespace manualplay
