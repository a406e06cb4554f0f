// Opening a game's resources as the player does, from a packaged game (arc.vkd beside
// src.vkd) and from a game in development (the same files in its data folder), in the same
// run: a small icon, a 1280 x 720 background and a sheet of 30 animation frames as pictures,
// and a sound of the size of a three-minute Ogg Vorbis file. The development game is the
// baseline; the goal is a packaged picture at most 1.2 times its development time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/PrGameGlobal.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"
#include "support/ArcLayout.h"

namespace {

// A picture with some detail, so that its PNG is neither trivially small nor noise.
platform::Picture Detailed(int width, int height) {
  platform::Picture picture = platform::Picture::Create(width, height, {20, 40, 60});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t v = uint32_t(x * 3 + y * 5) ^ uint32_t((x / 16) * (y / 16));
      picture.SetPixel(x, y, 0xff000000u | (v & 0xff) << 16 | (v * 7 & 0xff) << 8 | (y & 0xff));
    }
  }
  return picture;
}

// 128 kbit/s for 180 seconds; only the size matters to the opener, which copies the bytes.
std::string OggSized() {
  std::string bytes = "OggS";
  bytes.resize(180 * 128000 / 8);
  for (size_t i = 4; i < bytes.size(); ++i) bytes[i] = char(i * 2654435761u >> 24);
  return bytes;
}

const char* const kResourceNames[] = {"pic/icon.png", "pic/bg.png", "pic/walk.png",
                                      "bgm/theme.ogg"};

// Two game roots holding the same resources, one packaged and one in development, each with
// its own file manager.
class ResourceGames {
 public:
  ResourceGames() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velkor-resource-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    PrGameGlobal game;
    game.Author = "Author";
    game.Title = "Title";
    game.Pwd = "ID";
    game.CreateID();
    const std::string key(App::GameID.Bytes());
    const std::vector<std::string> bytes = {
        platform::PictureTools::Encode(Detailed(32, 32), "PNG"),
        platform::PictureTools::Encode(Detailed(1280, 720), "PNG"),
        platform::PictureTools::Encode(Detailed(128, 128 * 30), "PNG"), OggSized()};
    std::vector<testsupport::ArcResource> resources;
    for (size_t i = 0; i < bytes.size(); ++i) {
      Write(root_ / "dev" / "data" / kResourceNames[i], bytes[i]);
      resources.push_back({kResourceNames[i], bytes[i]});
    }
    Write(root_ / "pkg" / "src.vkd", "scenario");
    Write(root_ / "pkg" / "arc.vkd", testsupport::ArcBytes(resources, key));
    // Everything lies on disk before anything is measured.
    ::sync();
    ok_ = development.Init(platform::FolderItem(root_ / "dev")).empty() &&
          packaged.Init(platform::FolderItem(root_ / "pkg")).empty() && packaged.IsVKD;
    for (const char* name : kResourceNames) packaged.Arc.Apd(name);
  }
  ~ResourceGames() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }

  bool Ok() const { return ok_; }
  FileMgr& Of(bool isPackaged) { return isPackaged ? packaged : development; }

  FileMgr development;
  FileMgr packaged;

 private:
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }

  std::filesystem::path root_;
  bool ok_ = false;
};

ResourceGames& Games() {
  static ResourceGames games;
  return games;
}

// range(0): the resource's index in kResourceNames; range(1): 1 packaged, 0 development.
void BM_OpenPct(benchmark::State& state) {
  ResourceGames& games = Games();
  FileMgr& files = games.Of(state.range(1) != 0);
  const char* name = kResourceNames[state.range(0)];
  if (!games.Ok() || files.OpenPct(name).IsNull()) state.SkipWithError("the picture did not open");
  for (auto _ : state) benchmark::DoNotOptimize(files.OpenPct(name));
  state.SetLabel(std::string(name) + (state.range(1) ? " packaged" : " development"));
}

// The player closes the sound, and the next stop of the machine deletes its copy.
void BM_OpenSnd(benchmark::State& state) {
  ResourceGames& games = Games();
  FileMgr& files = games.Of(state.range(0) != 0);
  for (auto _ : state) {
    std::shared_ptr<AudioFile> sound = files.OpenSnd("bgm/theme.ogg");
    if (!sound) {
      state.SkipWithError("the sound did not open");
      break;
    }
    sound->Close();
    files.DelTmp();
  }
  state.SetLabel(state.range(0) ? "packaged" : "development");
}

}  // namespace

BENCHMARK(BM_OpenPct)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
