// Makes the seed corpus of the fuzz targets from the project's own games, with the project's
// own code: the fixture games packaged (pack, run), the "every" game among them made small,
// save files of it played to its scene with all six sections filled (save), its Vlkr.ini (ini) and
// the fixture and demo scenarios (scenario). Inputs that once made a target fail are kept beside these by hand.
//   velkor_fuzz_seeds CORPUS-FOLDER

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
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
#include "platform/Application.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"
#include "support/PrintedCompileJob.h"
#include "vm/VirtualMachine.h"

namespace {

namespace fs = std::filesystem;
using fuzz::FuzzGame;

using testsupport::RunPrintedCompileJob;

// One eighth of every size: the screen, every picture and every place and padding that the
// settings give, so that a restore or a frame composes few pixels and the seeds stay small.
constexpr int kShrink = 8;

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
  package = fuzz::JoinPackage(FuzzGame::ReadFile(root / "src.vkd"),
                              FuzzGame::ReadFile(root / "arc.vkd"));
  return error;
}

bool Write(const fs::path& file, const std::string& bytes) {
  std::printf("%s: %zu bytes\n", file.string().c_str(), bytes.size());
  return FuzzGame::WriteFile(file, bytes);
}

// The played scene and a few turns further: its save body and its Vlkr.ini.
std::string SavesAndInis(FuzzGame& game, const fs::path& corpus) {
  std::string error = fuzz::PlayBaseScene(game);
  if (!error.empty()) return error;
  for (int step = 0; step < 3; ++step) {
    SaveLocal& save = *game.Memory().SAVE;
    error = save.SaveMemToBuf();
    if (!error.empty()) return error;
    if (fuzz::FilledSaveSections(save.BufSave) != SaveSection::kCount) {
      return "a save section is empty";
    }
    const std::string n = std::to_string(step);
    const std::string file =
        game.Memory().GLBL->FileHeader("Lsav", App::Vers.SavC) + save.BufSave;
    if (!Write(corpus / "save" / ("scene" + n + ".sav"), file)) return "cannot write";
    game.Machine().Ini.Save();
    const std::string ini = FuzzGame::ReadFile(fuzz::PackageRoot() / "Vlkr.ini");
    if (ini.empty() || !Write(corpus / "ini" / ("scene" + n + ".ini"), ini)) return "no Vlkr.ini";
    game.Resume(8);
  }
  return "";
}

std::string Scenarios(const fs::path& corpus) {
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
      const std::string name = game + "-" + entry.path().filename().string();
      const std::string text = FuzzGame::ReadFile(entry.path());
      if (!Write(corpus / "scenario" / name, text)) return "cannot write";
    }
    if (ec) return ec.message();
  }
  return "";
}

std::string MakeSeeds(const fs::path& corpus) {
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
    if (!Write(corpus / "pack" / file, package) || !Write(corpus / "run" / file, package)) {
      return "cannot write";
    }
  }
  const std::string error = SavesAndInis(game, corpus);
  return error.empty() ? Scenarios(corpus) : error;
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
  const std::string error = MakeSeeds(argv[1]);
  if (!error.empty()) std::fprintf(stderr, "velkor_fuzz_seeds: %s\n", error.c_str());
  return error.empty() ? 0 : 1;
}
