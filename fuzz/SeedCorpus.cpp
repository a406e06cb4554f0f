#include "SeedCorpus.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

#include "FuzzGame.h"
#include "PackageInput.h"
#include "app/App.h"
#include "compiler/PackageFiles.h"
#include "compiler/ThreadCompile.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "files/SaveLocal.h"
#include "files/SaveSection.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"
#include "support/PrintedCompileJob.h"
#include "vm/VirtualMachine.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

using testsupport::RunPrintedCompileJob;

// One eighth of every size: the screen, every picture and every place and padding that the
// settings give, so that a restore or a frame composes few pixels and the seeds stay small.
constexpr int kShrink = 8;

// Where a save file keeps the moment it was made: behind the 32-byte header line, the body's
// date block begins with its 16-bit length, then the 16-bit year and a byte each for the
// month, day, hour, minute and second (SaveLocal.h).
constexpr size_t kMomentAt = 32 + 2;
constexpr size_t kMomentSize = 2 + 5;

std::string ShrinkSettingLine(const std::string& line) {
  static const std::regex sized(
      R"(^(\*(?:window\.size|[a-z.]*\.pos|[a-z.]*\.padding|savethumb\.size) = )(\d+), *(\d+)(.*)$)");
  std::smatch m;
  if (!std::regex_match(line, m, sized)) return line;
  return m[1].str() + std::to_string(std::stoi(m[2].str()) / kShrink) + ", " +
         std::to_string(std::stoi(m[3].str()) / kShrink) + m[4].str();
}

std::string ShrinkGame(const fs::path& data) {
  std::istringstream setting(FuzzGame::ReadFile(data / "setting.txt"));
  std::string shrunk;
  for (std::string line; std::getline(setting, line);) shrunk += ShrinkSettingLine(line) + "\n";
  if (!FuzzGame::WriteFile(data / "setting.txt", shrunk)) return "cannot write setting.txt";
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().extension() != ".png") continue;
    const platform::Picture picture = platform::Picture::Load(FuzzGame::ReadFile(entry.path()));
    if (picture.IsNull()) return "cannot read " + entry.path().string();
    const platform::Picture small = picture.Scaled(std::max(1, picture.Width() / kShrink),
                                                   std::max(1, picture.Height() / kShrink));
    const std::string png = platform::PictureTools::Encode(small, "PNG");
    if (png.empty() || !FuzzGame::WriteFile(entry.path(), png)) return "cannot shrink a picture";
  }
  return "";
}

// Packages a copy of a fixture game (made small when asked) as the author's packaging command
// does; its two files joined as the package targets take them.
std::string Package(FuzzGame& game, const std::string& name, bool shrink, std::string& package) {
  const fs::path root = FuzzGame::Scratch() / ("seed-" + name);
  std::error_code ec;
  fs::remove_all(root, ec);
  const fs::path fixture = fs::path(VELKOR_FUZZ_SOURCE) / "tests" / "fixtures" / "games" / name;
  fs::copy(fixture, root, fs::copy_options::recursive, ec);
  if (ec) return ec.message();
  if (shrink) {
    const std::string error = ShrinkGame(root / "data");
    if (!error.empty()) return error;
  }
  game.Reset();
  std::string error = game.StartDevelopment(root);
  if (error.empty()) {
    error = RunPrintedCompileJob(game.Develop(), ThreadCompile::kOneFile, nullptr, "setting.txt");
  }
  if (!error.empty()) return error;
  game.Memory().GLBL->CreateID();
  PackageFiles writer(*game.Develop().pVKD);
  error = RunPrintedCompileJob(game.Develop(), ThreadCompile::kFullPackage, &writer, nullptr);
  package = JoinPackage(FuzzGame::ReadFile(root / "src.vkd"), FuzzGame::ReadFile(root / "arc.vkd"));
  fs::remove_all(root, ec);
  return error;
}

// The scene of the base game just packaged, played as the save and Vlkr.ini targets play it,
// and a few turns further: its save files and its Vlkr.ini.
std::string SavesAndInis(FuzzGame& game, std::string_view package, SeedFiles& seeds) {
  std::string error = PlayScene(game, package);
  if (!error.empty()) return error;
  for (int step = 0; step < 3; ++step) {
    SaveLocal& save = *game.Memory().SAVE;
    error = save.SaveMemToBuf();
    if (!error.empty()) return error;
    if (FilledSaveSections(save.BufSave) != SaveSection::kCount) return "a save section is empty";
    const std::string n = std::to_string(step);
    seeds["save/scene" + n + ".sav"] =
        game.Memory().GLBL->FileHeader("Lsav", App::Vers.SavC) + save.BufSave;
    game.Machine().Ini.Save();
    const std::string ini = FuzzGame::ReadFile(PackageRoot() / "Vlkr.ini");
    if (ini.empty()) return "no Vlkr.ini";
    seeds["ini/scene" + n + ".ini"] = ini;
    game.Resume(8);
  }
  return "";
}

std::string Scenarios(SeedFiles& seeds) {
  const fs::path source = VELKOR_FUZZ_SOURCE;
  const fs::path fixtures = source / "tests" / "fixtures" / "games";
  const std::vector<std::pair<std::string, fs::path>> folders = {
      {"every", fixtures / "every" / "data"},
      {"minimal", fixtures / "minimal" / "data"},
      {"demo", source / "examples" / "demo" / "data"},
  };
  for (const auto& [game, folder] : folders) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      if (entry.path().extension() != ".txt") continue;
      seeds["scenario/" + game + "-" + entry.path().filename().string()] =
          FuzzGame::ReadFile(entry.path());
    }
    if (ec) return ec.message();
  }
  return "";
}

}  // namespace

std::string MakeSeeds(SeedFiles& seeds) {
  FuzzGame& game = FuzzGame::Get();
  // Both made small; the "every" game is the scene that the save and Vlkr.ini targets play in.
  const struct {
    const char* game;
    bool shrink;
    const char* file;
  } packages[] = {{"every", true, "scene.pkg"}, {"minimal", true, "minimal.pkg"}};
  for (const auto& [name, shrink, file] : packages) {
    std::string package;
    const std::string error = Package(game, name, shrink, package);
    if (!error.empty()) return std::string(name) + ": " + error;
    seeds["pack/" + std::string(file)] = package;
    seeds["run/" + std::string(file)] = package;
  }
  const std::string error = SavesAndInis(game, seeds["pack/scene.pkg"], seeds);
  return error.empty() ? Scenarios(seeds) : error;
}

bool IsSeedName(std::string_view name) {
  constexpr std::string_view kKept[] = {"found-", "crash-", "leak-", "timeout-", "oom-",
                                        "slow-unit-"};
  return std::none_of(std::begin(kKept), std::end(kKept),
                      [&](std::string_view prefix) { return name.starts_with(prefix); });
}

std::string WithoutMoment(std::string_view place, std::string_view bytes) {
  std::string same(bytes);
  if (place.starts_with("save/") && same.size() >= kMomentAt + kMomentSize) {
    std::fill_n(same.begin() + kMomentAt, kMomentSize, '\0');
  }
  return same;
}

}  // namespace fuzz
