// A 1280 x 720 movie (25 pictures a second) decoded and scaled to an 800 x 600 window, as a
// share of the movie's own length (real time is 1); beside it the baseline of decoding it to
// pictures of its own size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/MediaWriter.h"
#include "platform/MovieDecoder.h"

namespace {

constexpr int kMovieBenchFrames = 50;
constexpr int kMovieBenchFps = 25;

struct MovieBenchFile {
  MovieBenchFile() {
    folder = std::filesystem::temp_directory_path() / ("velkor-movie-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    path = (folder / "hd.mp4").string();
    error = platform::MediaWriter::WriteMovie(
        path, 1280, 720, kMovieBenchFps, kMovieBenchFrames,
        [](int i) {
          platform::Picture picture = platform::Picture::Create(1280, 720, {20, 40, 80});
          // A moving block and stripes, so that the pictures differ and carry detail.
          for (int y = 0; y < 720; y += 16) picture.FillRect(0, y, 1280, 4, {uint8_t(y / 3), 90, 30});
          picture.FillRect(i * 20, 200, 160, 160, {250, 220, 40});
          return picture;
        },
        {});
  }
  ~MovieBenchFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::string path;
  std::string error;
};

const MovieBenchFile& Movie() {
  static const MovieBenchFile movie;
  return movie;
}

void DecodeMovie(benchmark::State& state, int width, int height) {
  if (!Movie().error.empty()) state.SkipWithError(Movie().error.c_str());
  double length = 0;
  for (auto _ : state) {
    platform::MovieDecoder decoder;
    decoder.Open(Movie().path);
    decoder.SetSize(width, height);
    platform::Picture picture;
    double seconds = 0;
    int pictures = 0;
    while (decoder.Next(picture, seconds).empty() && !picture.IsNull()) ++pictures;
    length = double(pictures) / kMovieBenchFps;
    benchmark::DoNotOptimize(pictures);
  }
  // Seconds of movie per second of work: 4 or more meets a quarter of real time.
  state.counters["x_realtime"] =
      benchmark::Counter(length * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DecodeMovieAtItsSize(benchmark::State& state) { DecodeMovie(state, 0, 0); }
BENCHMARK(BM_DecodeMovieAtItsSize)->Unit(benchmark::kMillisecond);

void BM_DecodeMovieScaledToTheWindow(benchmark::State& state) { DecodeMovie(state, 800, 600); }
BENCHMARK(BM_DecodeMovieScaledToTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace
