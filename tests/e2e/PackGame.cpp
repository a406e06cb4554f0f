// Packages a game folder in place, as the author's packaging command does: compiles every
// scenario of its data folder and writes src.vkd and arc.vkd beside it.
//   velkor_pack_game GAME-FOLDER

#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/Globals.h"
#include "compiler/DevelopMgr.h"
#include "compiler/PackageFiles.h"
#include "compiler/ThreadCompile.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "platform/Application.h"
#include "platform/FolderItem.h"
#include "support/PrintedCompileJob.h"

namespace {

using testsupport::RunPrintedCompileJob;

std::string Package() {
  std::string error = Globals::InitGlobals();
  if (!error.empty()) return error;
  if (Globals::DSK->IsVKD) return "the game is already packaged";
  // The archive is scrambled with the key that the compiled identity gives.
  error = RunPrintedCompileJob(*Globals::DEV, ThreadCompile::kOneFile, nullptr, "setting.txt");
  if (!error.empty()) return error;
  Globals::RAM->GLBL->CreateID();
  PackageFiles writer(*Globals::DEV->pVKD);
  return RunPrintedCompileJob(*Globals::DEV, ThreadCompile::kFullPackage, &writer, nullptr);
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
