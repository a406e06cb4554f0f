// The development mode's compile job on a long scenario: a file of 100,001 lines that mixes
// messages (a speaker's name and ruby), assignments, conditions, jumps, anchors and commands,
// compiled into the running machine's main bank as a jump into the file compiles it. The
// baseline reads the same file into its logical lines through the file manager, the first
// thing every compile does; compile time over read time is what the compiler itself costs.
// The goal is a million lines a second and a compile under ten times the read. The same jump
// compiled in the compile window, which shows its progress and redraws between the job's
// steps, should cost at most a tenth more than the job alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/Globals.h"
#include "compiler/CompileEvents.h"
#include "compiler/DevelopMgr.h"
#include "compiler/ThreadCompile.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/TextFile.h"
#include "platform/FolderItem.h"
#include "ui/WinCompile.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr int kBlocks = 5000;
constexpr std::string_view kScenario = "bench.txt";

// One block of a scenario as authors write it; "{}" marks where its anchor's number goes.
constexpr std::string_view kBlock[] = {
    "@l{}",
    "【太郎】今日は[漢字:かんじ]の勉強をしよう。",
    "%a = %a + 1",
    "$s = こんにちは、世界",
    "?%a > 3 : %b = 1",
    "*bgm.play",
    "*wait = 10",
    "「そうだね」と[花子:はなこ]は笑った。",
    "*layer = 3",
    "*ly.show",
    "*ly.pos = 100, 200",
    "*ly.opacity = 128",
    "【花子】明日も[学校:がっこう]に行くの？",
    "%c = %a * 2 + %b",
    "?%c > 10 : $s = 十を超えた",
    "*ly.fill = red",
    "*ly.hide = 1",
    "窓の外では雨が降り続いている。静かな午後だった。",
    "$t = $s",
    "*jmp = @l{}",
};
constexpr int kBlockLines = int(std::size(kBlock));
// Every block's lines and the anchor the last block jumps to.
constexpr int kLines = kBlocks * kBlockLines + 1;

std::string Numbered(std::string_view line, int n) {
  const size_t at = line.find("{}");
  if (at == std::string_view::npos) return std::string(line);
  return std::string(line.substr(0, at)) + std::to_string(n) + std::string(line.substr(at + 2));
}

// Each block's jump goes to the next block's anchor.
std::string Scenario() {
  std::string text = "VlkrUTF8\n";
  for (int b = 0; b < kBlocks; ++b) {
    for (int k = 0; k < kBlockLines; ++k) {
      text += Numbered(kBlock[k], k + 1 == kBlockLines ? b + 1 : b);
      text += '\n';
    }
  }
  return text + Numbered(kBlock[0], kBlocks) + '\n';
}

constexpr std::string_view kSetting =
    "VlkrUTF8\n"
    "*window.size = 640, 480\n"
    "*define.startscenario = bench.txt\n"
    "*menu.titlescenario = bench.txt\n"
    "*game.author = Author\n"
    "*game.title = Title\n"
    "*game.id = ID\n"
    "*game.version = 1.0.0.0\n";

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A game folder of its own under the system temporary folder, removed with its contents.
class GameFolder {
 public:
  GameFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velkor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    std::filesystem::create_directories(root_ / "data");
    WriteFile(root_ / "data" / "setting.txt", kSetting);
    WriteFile(root_ / "data" / kScenario, Scenario());
  }
  ~GameFolder() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

class ErrorEvents : public CompileEvents {
 public:
  void Error(const std::string& text) override { error = text; }
  std::string error;
};

// A running development game on the folder, wired into the globals as start-up wires it.
struct Game {
  Game() {
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::DSK = &files;
    error = folder.Root().empty() ? "cannot make a temporary folder"
                                  : files.Init(platform::FolderItem(folder.Root()));
    if (error.empty()) error = dev.InitDevMode();
  }
  ~Game() {
    Globals::CPU = nullptr;
    Globals::RAM = nullptr;
    Globals::DSK = nullptr;
  }

  // A one-file job, as a development jump into the scenario runs it; "" or its error.
  std::string Compile() {
    ThreadCompile job(dev, events);
    std::string failure = job.Init();
    if (!failure.empty()) return failure;
    job.Files.emplace_back(kScenario);
    job.RunToEnd();
    return job.Failed() ? events.error : "";
  }

  GameFolder folder;
  VirtualMachine vm;
  MemoryMgr ram;
  FileMgr files;
  DevelopMgr dev;
  ErrorEvents events;
  std::string error;
};

void BM_ReadLinesBaseline(benchmark::State& state) {
  Game game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  size_t lines = 0;
  for (auto _ : state) {
    const std::optional<TextFile> file = game.files.OpenTxt(kScenario);
    lines = file ? file->Line.size() : 0;
    benchmark::DoNotOptimize(lines);
  }
  if (lines != size_t(kLines)) return state.SkipWithError("the scenario lost lines");
  state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}

void BM_CompileDevelopment(benchmark::State& state) {
  Game game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  std::string error;
  for (auto _ : state) {
    error = game.Compile();
    benchmark::DoNotOptimize(game.vm.SNA.sMain().Dat.Data());
  }
  if (!error.empty()) return state.SkipWithError(error.substr(0, 400).c_str());
  state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
  state.counters["records"] = double(game.vm.SNA.sMain().Count());
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The jump as the development mode runs it: the compile window made, shown and closed again.
// Each iteration also compiles without the window, untimed, so that window_over_job compares
// the two on the same machine load.
void BM_CompileInWindow(benchmark::State& state) {
  Game game;
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  Globals::DEV = &game.dev;
  std::string error;
  double job = 0;
  double window = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto jobStart = std::chrono::steady_clock::now();
    error += game.Compile();
    job += Seconds(jobStart);
    state.ResumeTiming();
    const auto windowStart = std::chrono::steady_clock::now();
    error += WinCompile::CompileForJump(kScenario);
    window += Seconds(windowStart);
    benchmark::DoNotOptimize(game.vm.SNA.sMain().Dat.Data());
  }
  Globals::DEV = nullptr;
  if (!error.empty()) return state.SkipWithError(error.substr(0, 400).c_str());
  state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
  state.counters["records"] = double(game.vm.SNA.sMain().Count());
  state.counters["window_over_job"] = job > 0 ? window / job : 0;
}

}  // namespace

BENCHMARK(BM_ReadLinesBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileDevelopment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileInWindow)->Unit(benchmark::kMillisecond);
