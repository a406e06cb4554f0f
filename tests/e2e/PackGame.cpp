// Packages a game folder in place, as the author's packaging command does: compiles every
// scenario of its data folder and writes src.vkd and arc.vkd beside it.
//   velkor_pack_game GAME-FOLDER

#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/Globals.h"
#include "compiler/CompileEvents.h"
#include "compiler/DevelopMgr.h"
#include "compiler/PackageFiles.h"
#include "compiler/ThreadCompile.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "platform/Application.h"
#include "platform/FolderItem.h"

namespace {

class PrintedErrors : public CompileEvents {
 public:
  void Error(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// One compile job run to its end; "" or its error text.
std::string RunJob(int32_t mode, PackageWriter* writer, const char* file, PrintedErrors& events) {
  ThreadCompile job(*Globals::DEV, events);
  std::string error = job.Init();
  if (!error.empty()) return error;
  job.RunMode = mode;
  job.Package = writer;
  if (file) job.Files.emplace_back(file);
  job.RunToEnd();
  return job.ErrorText();
}

std::string Package() {
  std::string error = Globals::InitGlobals();
  if (!error.empty()) return error;
  if (Globals::DSK->IsVKD) return "the game is already packaged";
  PrintedErrors events;
  // The archive is scrambled with the key that the compiled identity gives.
  error = RunJob(ThreadCompile::kOneFile, nullptr, "setting.txt", events);
  if (!error.empty()) return error;
  Globals::RAM->GLBL->CreateID();
  PackageFiles writer(*Globals::DEV->pVKD);
  return RunJob(ThreadCompile::kFullPackage, &writer, nullptr, events);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velkor_pack_game GAME-FOLDER\n");
    return 2;
  }
  platform::Application application(argc, argv);
  App::Root = platform::FolderItem(argv[1]);
  const std::string error = Package();
  App::AppQuit();
  if (!error.empty()) std::fprintf(stderr, "velkor_pack_game: %s\n", error.c_str());
  return error.empty() ? 0 : 1;
}
