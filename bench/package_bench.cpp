// Writing arc.vkd for a game's resources: files of 1 MiB and of a few kilobytes below the data
// folder, every one named in the resource list, copied into the archive with their heads
// scrambled. The baseline copies the same files, read the same way, plainly one after the
// other into a single file, once as a plain copy and once waiting until it is on disk, as the
// archive does; archive time over copy time is what the archive format costs.
// The goal is an archive under 1.5 times the copy for at least 200 MB of resources. The
// smoke run takes the small size as well; the data of each size is made once, when first
// used.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "compiler/CompileEvents.h"
#include "compiler/PackageFiles.h"
#include "compiler/VKDPrefs.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr size_t kLarge = size_t(1) << 20;
constexpr size_t kSmall = 3000;
// Small files per large one: the scripts' pictures beside their sounds and movies.
constexpr int kSmallPerLarge = 2;

std::string Pattern(size_t size, int seed) {
  std::string bytes(size, '\0');
  uint32_t x = uint32_t(seed) * 2654435761u + 1;
  for (char& c : bytes) {
    x = x * 1664525u + 1013904223u;
    c = char(x >> 24);
  }
  return bytes;
}

// A game root of its own with a data folder of `megabytes` MiB of resources, and the running
// game's parts wired into the globals as a development start wires them.
class Game {
 public:
  explicit Game(int megabytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkor-pkg-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    std::filesystem::create_directories(root_ / "data");
    for (int i = 0; i < megabytes; ++i) {
      Add("snd/" + std::to_string(i) + ".ogg", Pattern(kLarge, i));
      for (int k = 0; k < kSmallPerLarge; ++k) {
        Add("pic/" + std::to_string(i) + "_" + std::to_string(k) + ".png", Pattern(kSmall, k));
      }
    }
    // The resources lie on disk before anything is measured, so that no run pays for
    // writing back what the set-up wrote.
    ::sync();
    ram.GLBL->Author = "Author";
    ram.GLBL->Title = "Title";
    ram.GLBL->Pwd = "ID";
    Wire();
    ram.GLBL->CreateID();
    files.Init(platform::FolderItem(root_));
    for (const std::string& name : names_) files.Arc.Apd(name);
  }
  ~Game() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }

  void Wire() {
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::DSK = &files;
    App::Root = platform::FolderItem(root_);
  }
  const std::filesystem::path& Root() const { return root_; }
  const std::vector<std::string>& Names() const { return names_; }
  int64_t Bytes() const { return bytes_; }

  VirtualMachine vm;
  MemoryMgr ram;
  FileMgr files;

 private:
  void Add(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = root_ / "data" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    names_.push_back(name);
    bytes_ += int64_t(bytes.size());
  }

  std::filesystem::path root_;
  std::vector<std::string> names_;
  int64_t bytes_ = 0;
};

Game& GameOf(int megabytes) {
  static std::map<int, std::unique_ptr<Game>> games;
  std::unique_ptr<Game>& game = games[megabytes];
  if (!game) game = std::make_unique<Game>(megabytes);
  game->Wire();
  return *game;
}

// The same bytes read the same way into one buffer and written after one another into one
// file; `durable` also waits until the file is on disk, as the archive does before it takes
// the place of an earlier one.
void CopyInto(benchmark::State& state, bool durable) {
  Game& game = GameOf(int(state.range(0)));
  const std::filesystem::path data = game.Root() / "data";
  const std::string copy = (game.Root() / "copy.bin").string();
  std::string bytes;
  for (auto _ : state) {
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    for (const std::string& name : game.Names()) {
      const platform::FolderItem file(data / name);
      file.ReadAt(0, size_t(file.Size()), bytes);
      ok = ok && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    if (durable) ok = ok && ::fsync(fd) == 0;
    ok = fd >= 0 && ::close(fd) == 0 && ok;
    if (!ok) state.SkipWithError("the copy could not be written");
  }
  state.SetBytesProcessed(state.iterations() * game.Bytes());
}

void BM_PlainCopyBaseline(benchmark::State& state) { CopyInto(state, false); }
void BM_SyncedCopyBaseline(benchmark::State& state) { CopyInto(state, true); }

void BM_WriteArc(benchmark::State& state) {
  Game& game = GameOf(int(state.range(0)));
  const VKDPrefs prefs;
  PackageFiles writer(prefs);
  CompileEvents events;
  for (auto _ : state) {
    if (!writer.SaveARCD(events).empty()) state.SkipWithError("arc.vkd could not be written");
  }
  state.SetBytesProcessed(state.iterations() * game.Bytes());
  state.counters["resources"] = double(game.Names().size());
}

}  // namespace

// The small size keeps the smoke run short; 200 MiB is the figure that counts.
BENCHMARK(BM_PlainCopyBaseline)->Arg(2)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncedCopyBaseline)->Arg(2)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteArc)->Arg(2)->Arg(200)->Unit(benchmark::kMillisecond);
