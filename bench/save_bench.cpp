// A save captures the play state with a thumbnail reduced from the full screen and writes it
// into a .sav file; a load reads the file and hands every section back. Each figure sits beside
// a baseline of the same bytes: a plain copy of the body, and the body written and read back as
// a file without any encoding.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "platform/FolderItem.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

namespace {

// A game of screen size 1280 x 720 with a few hundred variables, wired as start-up wires it.
struct Game {
  Game() {
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::SCR = &screen;
    ram.GLBL->Author = "Author";
    ram.GLBL->Title = "Title";
    ram.GLBL->Pwd = "ID";
    ram.GLBL->CreateID();
    screen.Init(1280, 720);
    for (int y = 0; y < 720; y += 8) {
      screen.GWLays.FillRect(0, y, 1280, 8, {uint8_t(y), uint8_t(255 - y / 4), 96});
    }
    for (int i = 0; i < 300; ++i) {
      vm.cV.vInt[size_t(vm.cV.vIndex("%flag" + std::to_string(i), true))] = i;
      vm.cV.vStr[size_t(vm.cV.vIndex("$text" + std::to_string(i), true))] = "第" + std::to_string(i) + "章";
    }
    vm.SNA.CurPtr.Anc = "scene/chapter1.txt@start";
    ram.SAVE->ComSave = "森の奥で";
  }
  ~Game() {
    Globals::CPU = nullptr;
    Globals::RAM = nullptr;
    Globals::SCR = nullptr;
  }

  VirtualMachine vm;
  MemoryMgr ram;
  ScreenMgr screen;
};

// A folder of its own for the files written, removed afterwards.
struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkor-save-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

void BM_CopyBaseline(benchmark::State& state) {
  Game game;
  game.ram.SAVE->SaveMemToBuf();
  const std::string body = game.ram.SAVE->BufSave;
  for (auto _ : state) {
    std::string copy = body;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(body.size()));
}

void BM_SaveMemToBuf(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    game.ram.SAVE->SaveMemToBuf();
    benchmark::DoNotOptimize(game.ram.SAVE->BufSave.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(game.ram.SAVE->BufSave.size()));
}

void BM_LoadBufToMem(benchmark::State& state) {
  Game game;
  game.ram.SAVE->SaveMemToBuf();
  game.ram.SAVE->BufLoad = MemoryBlock::FromBytes(game.ram.SAVE->BufSave);
  for (auto _ : state) benchmark::DoNotOptimize(game.ram.SAVE->LoadBufToMem(false));
  state.SetBytesProcessed(state.iterations() * int64_t(game.ram.SAVE->BufSave.size()));
}

void BM_FileBaseline(benchmark::State& state) {
  Game game;
  game.ram.SAVE->SaveMemToBuf();
  const std::string body = game.ram.SAVE->BufSave;
  const Folder dir;
  const platform::FolderItem file(dir.path / "raw.sav");
  std::string read;
  for (auto _ : state) {
    file.WriteAll(body);
    file.ReadAt(0, body.size(), read);
    benchmark::DoNotOptimize(read.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(body.size()));
}

void BM_SaveFileRoundTrip(benchmark::State& state) {
  Game game;
  game.ram.SAVE->SaveMemToBuf();
  const Folder dir;
  const platform::FolderItem file(dir.path / "slot.sav");
  for (auto _ : state) {
    game.ram.SAVE->SaveBufToFile(file);
    benchmark::DoNotOptimize(game.ram.SAVE->LoadFileToBuf(file));
  }
  state.SetBytesProcessed(state.iterations() * int64_t(game.ram.SAVE->BufSave.size()));
}

BENCHMARK(BM_CopyBaseline);
BENCHMARK(BM_SaveMemToBuf);
BENCHMARK(BM_LoadBufToMem);
BENCHMARK(BM_FileBaseline);
BENCHMARK(BM_SaveFileRoundTrip);

}  // namespace
