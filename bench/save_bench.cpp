// A save captures the play state with a thumbnail reduced from the full screen and writes it
// into a .sav file; a load reads the file and hands every section back. Each figure sits beside
// a baseline of the same bytes: a plain copy of the body, and the body written and read back as
// a file without any encoding. The full scene (BM_FullSave, BM_FullLoad) has 16 visible layers
// with pictures from the game's data, both message windows framed with a page of text and 600
// variables; its load takes the layers' frames from the same pictures on screen, and onto
// emptied layers (BM_FullLoadOntoEmptyLayers) reads every layer's pictures from the files again.
// The game runs the scenario file its saves name, so that every load measured places its
// resume point and restores the scene; a refused load stops the run with its reason.
// BM_GlobalWrite is a scenario's assignment of a global variable: Vlkr.ini written again with
// the preferences, the read flags and 300 globals, beside BM_FileBaseline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "player/AudioMgr.h"
#include "platform/FolderItem.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "support/ScenarioAsm.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

namespace {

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
    // The file the saves name, running, so that a load places its resume point there.
    asmb::Program()
        .Anchor("scene/chapter1.txt@")
        .Anchor("scene/chapter1.txt@start")
        .Rec(Opcodes::kNop)
        .Into(vm.SNA.sMain());
    ram.SAVE->SetResume(0);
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

// A binary PPM of w x h pixels in two colours, a band of the second across the middle.
std::string BandedPpm(int w, int h, uint8_t shade) {
  std::string file = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int y = 0; y < h; ++y) {
    const bool band = y > h / 3 && y < 2 * h / 3;
    for (int x = 0; x < w; ++x) {
      file += char(band ? 240 : shade);
      file += char(uint8_t(x));
      file += char(band ? shade : 40);
    }
  }
  return file;
}

// The full scene of a game in making: a background and fifteen figures loaded from its data
// folder, both message windows framed with a page on show, the cursor, and 600 variables. The
// figures are one picture, or each a picture of its own.
struct Scene {
  explicit Scene(bool figuresOfTheirOwn = false) {
    Globals::DSK = &files;
    Globals::CTL = &controls;
    const platform::FolderItem data(dir.path / "data");
    std::filesystem::create_directories(data.Path());
    data.Child("bg.ppm").WriteAll(BandedPpm(1280, 720, 30));
    for (int n = 1; n < 16; ++n) {
      const auto shade = uint8_t(figuresOfTheirOwn ? 200 + n : 200);
      data.Child(FigureName(figuresOfTheirOwn, n)).WriteAll(BandedPpm(2 * 240, 400, shade));
    }
    files.Init(platform::FolderItem(dir.path));
    ScreenMgr& screen = game.screen;
    screen.Lay[0].mLoad(0, "bg.ppm");
    for (int n = 1; n < 16; ++n) {
      screen.Lay[size_t(n)].mLoad(0, FigureName(figuresOfTheirOwn, n));
      screen.Lay[size_t(n)].Pos.Left = n * 70;
      screen.Lay[size_t(n)].Pos.Top = 200;
    }
    screen.Lay[3].An.Ena = true;
    screen.Lay[3].An.fTime = 100;
    for (size_t w = 0; w < 2; ++w) {
      ObjTxtLayer& window = screen.LT[w];
      window.EzBGFile = w == 0 ? "f:1200,200" : "f:300,60";
      window.EzBorderWidth = 2;
      window.mNew();
      window.Vis = window.VisTxt = true;
      for (int line = 0; line < (w == 0 ? 4 : 1); ++line) {
        TextRenderingLib::TSeqApd(window.Seq, window.CSS,
                                  "森の奥で古い時計が鳴っていた、その音は遠く/");
      }
    }
    screen.Cur.Construct(screen.LT[0].CSS.fSize);
    screen.RefLay(0, 0, 1280, 720);
    screen.RefTxt(Globals::MGW, true);
  }
  static std::string FigureName(bool ofTheirOwn, int n) {
    return ofTheirOwn ? "figure" + std::to_string(n) + ".ppm" : "figure.ppm";
  }
  ~Scene() {
    Globals::DSK = nullptr;
    Globals::CTL = nullptr;
  }

  Folder dir;
  Game game;
  FileMgr files;
  ControlMgr controls;
};

// A full save: the capture with its thumbnail, and the file written.
void BM_FullSave(benchmark::State& state) {
  Scene scene;
  SaveLocal& save = *scene.game.ram.SAVE;
  const platform::FolderItem file(scene.dir.path / "full.sav");
  for (auto _ : state) {
    save.SaveMemToBuf();
    save.SaveBufToFile(file);
  }
  state.SetBytesProcessed(state.iterations() * int64_t(save.BufSave.size()));
  state.counters["body_bytes"] = double(save.BufSave.size());
}

// Restores the loaded save. A refused load leaves before it restores anything and is not the
// load measured: the run stops with its reason.
bool Restored(benchmark::State& state, SaveLocal& save) {
  const std::string error = save.LoadBufToMem(false);
  if (!error.empty()) state.SkipWithError(error.c_str());
  return error.empty();
}

// A full load: the file read and every section restored. Over the scene it was saved from,
// each layer takes its frames from the pictures already on screen; onto emptied layers, as
// from the title screen, the pictures are read from their files again: the shared figure
// once, or each figure of its own.
void FullLoad(benchmark::State& state, bool ontoEmptyLayers, bool figuresOfTheirOwn = false) {
  Scene scene(figuresOfTheirOwn);
  SaveLocal& save = *scene.game.ram.SAVE;
  const platform::FolderItem file(scene.dir.path / "full.sav");
  save.SaveMemToBuf();
  save.SaveBufToFile(file);
  for (auto _ : state) {
    if (ontoEmptyLayers) {
      state.PauseTiming();
      for (ObjLayer& layer : scene.game.screen.Lay) layer.mClear();
      state.ResumeTiming();
    }
    save.LoadFileToBuf(file);
    if (!Restored(state, save)) break;
  }
  state.SetBytesProcessed(state.iterations() * int64_t(save.BufSave.size()));
}

void BM_FullLoad(benchmark::State& state) { FullLoad(state, false); }
void BM_FullLoadOntoEmptyLayers(benchmark::State& state) { FullLoad(state, true); }
void BM_FullLoadOntoEmptyLayersFiguresOfTheirOwn(benchmark::State& state) {
  FullLoad(state, true, true);
}

// The baseline of both: the same number of bytes written to a file and read back.
void BM_FullPlainWriteRead(benchmark::State& state) {
  Scene scene;
  SaveLocal& save = *scene.game.ram.SAVE;
  save.SaveMemToBuf();
  const std::string bytes = std::string(32, 'h') + save.BufSave;
  const platform::FolderItem file(scene.dir.path / "plain.sav");
  std::string read;
  for (auto _ : state) {
    file.WriteAll(bytes);
    file.ReadAt(0, bytes.size(), read);
    benchmark::DoNotOptimize(read.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}

// The goal: a full save and load within twice a plain write and read of the same bytes.
constexpr double kGoalVsPlain = 2;

double Since(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The full save and load, and the plain write and read of the same bytes, taken turn about so
// that both meet the same load on the machine (the disk's included). "vs_plain" is the save
// and load over the plain write and read, "capture_ms" the capture with its thumbnail alone.
void BM_FullSaveLoadVsPlain(benchmark::State& state) {
  Scene scene;
  SaveLocal& save = *scene.game.ram.SAVE;
  const platform::FolderItem file(scene.dir.path / "full.sav");
  const platform::FolderItem plain(scene.dir.path / "plain.sav");
  save.SaveMemToBuf();
  const std::string bytes = std::string(32, 'h') + save.BufSave;
  std::string read;
  double plainTime = 0, fullTime = 0, captureTime = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    plain.WriteAll(bytes);
    plain.ReadAt(0, bytes.size(), read);
    benchmark::DoNotOptimize(read.data());
    plainTime += Since(start);
    const auto saving = std::chrono::steady_clock::now();
    save.SaveMemToBuf();
    captureTime += Since(saving);
    save.SaveBufToFile(file);
    save.LoadFileToBuf(file);
    if (!Restored(state, save)) break;
    fullTime += Since(saving);
  }
  state.counters["vs_plain"] = plainTime > 0 ? fullTime / plainTime : 0;
  state.counters["goal_vs_plain"] = kGoalVsPlain;
  state.counters["capture_ms"] = 1000 * captureTime / double(state.iterations());
}

// A global assigned as the machine assigns it: recorded as this copy's, packed and written.
void BM_GlobalWrite(benchmark::State& state) {
  Game game;
  FileMgr files;
  AudioMgr audio;
  Globals::DSK = &files;
  Globals::AUD = &audio;
  const Folder dir;
  App::Root = platform::FolderItem(dir.path);
  Var& globals = game.vm.gV;
  for (int i = 0; i < 300; ++i) globals.vIndex("%!seen" + std::to_string(i), true);
  game.vm.Ini.Load();
  for (auto _ : state) {
    ++globals.vInt[0];
    game.vm.Ini.Assigned("%!seen0");
    (void)globals.SaveEncode(game.vm.Ini.gVar);
    benchmark::DoNotOptimize(game.vm.Ini.Save());
  }
  App::Root = {};
  Globals::DSK = nullptr;
  Globals::AUD = nullptr;
}

BENCHMARK(BM_CopyBaseline);
BENCHMARK(BM_SaveMemToBuf);
BENCHMARK(BM_LoadBufToMem);
BENCHMARK(BM_FileBaseline);
BENCHMARK(BM_SaveFileRoundTrip);
BENCHMARK(BM_FullPlainWriteRead);
BENCHMARK(BM_FullSave);
BENCHMARK(BM_FullLoad);
BENCHMARK(BM_FullLoadOntoEmptyLayers);
BENCHMARK(BM_FullLoadOntoEmptyLayersFiguresOfTheirOwn);
BENCHMARK(BM_FullSaveLoadVsPlain);
BENCHMARK(BM_GlobalWrite);

}  // namespace
