// Sixty seconds of the four audio tracks (two Ogg Vorbis, two WAV, 44.1 kHz stereo) and an
// interface sound, decoded ahead and mixed as the output device would pull them; reported as
// seconds of sound per second of work (real time is 1), beside the baseline of decoding the same
// files alone. Also the latency from a start to the first mixed buffer that holds the sound.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/MediaWriter.h"
#include "platform/Mixer.h"

namespace {

constexpr int kAudioBenchSeconds = 60;
constexpr int kAudioBenchRate = 44100;

std::vector<float> BenchTone(int seconds, double hz) {
  std::vector<float> samples(size_t(seconds) * kAudioBenchRate * 2);
  for (size_t i = 0; i < samples.size() / 2; ++i) {
    const float s = float(0.2 * std::sin(2 * M_PI * hz * double(i) / kAudioBenchRate));
    samples[2 * i] = s;
    samples[2 * i + 1] = s * 0.5f;
  }
  return samples;
}

std::vector<int16_t> ToPcm(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) pcm[i] = int16_t(std::lrint(samples[i] * 32767));
  return pcm;
}

// The sounds, written once per run into a folder of their own.
struct AudioBenchFiles {
  AudioBenchFiles() {
    folder = std::filesystem::temp_directory_path() / ("velkor-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const double tones[] = {220, 330, 440, 550};
    for (int t = 0; t < 4; ++t) {
      const bool ogg = t % 2 == 0;
      const std::string path = (folder / ("track" + std::to_string(t) + (ogg ? ".ogg" : ".wav"))).string();
      const std::vector<float> tone = BenchTone(kAudioBenchSeconds, tones[t]);
      error += ogg ? platform::MediaWriter::WriteSound(path, tone, kAudioBenchRate, 2, "libvorbis")
                   : platform::MediaWriter::WriteWav(path, ToPcm(tone), kAudioBenchRate, 2);
      tracks.push_back(path);
    }
    click = (folder / "click.wav").string();
    error += platform::MediaWriter::WriteWav(click, ToPcm(BenchTone(1, 880)), kAudioBenchRate, 2);
  }
  ~AudioBenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::filesystem::path folder;
  std::vector<std::string> tracks;
  std::string click;
  std::string error;
};

const AudioBenchFiles& Files() {
  static const AudioBenchFiles files;
  return files;
}

// The goals: the whole (four tracks and an interface sound, decoded and mixed) at most 1/150 of
// real time, and the mixing no dearer than the decoding.
constexpr double kGoalRealtime = 150;
constexpr double kGoalMixPerDecode = 1;

// Decodes the four files whole to the mixer's format, nothing mixed; the frames decoded.
size_t DecodeFourTracks() {
  size_t frames = 0;
  for (const std::string& path : Files().tracks) {
    platform::SoundDecoder decoder;
    decoder.Open(path);
    std::vector<float> samples;
    while (!decoder.AtEnd() && decoder.Decode(samples).empty()) {
      frames += samples.size() / 2;
      samples.clear();
    }
  }
  return frames;
}

// Four tracks and a looping interface sound decoded ahead by the worker and mixed buffer by
// buffer for sixty seconds, as the output device would pull them.
void DecodeAndMixFourTracks(platform::Mixer& mixer, std::vector<int16_t>& buffer) {
  std::vector<std::shared_ptr<platform::SoundChannel>> channels;
  std::string error;
  for (const std::string& path : Files().tracks) channels.push_back(mixer.Open(path, nullptr, error));
  channels.push_back(mixer.Open(Files().click, nullptr, error));
  channels.back()->SetLooping(true);
  for (const auto& channel : channels) {
    channel->SetVolume(200);
    channel->Play();
  }
  for (size_t done = 0; done < size_t(kAudioBenchSeconds) * kAudioBenchRate;
       done += platform::Mixer::kDeviceFrames) {
    mixer.Prime(platform::Mixer::kDeviceFrames);
    mixer.Mix(buffer.data(), platform::Mixer::kDeviceFrames);
  }
  benchmark::DoNotOptimize(buffer.data());
  for (const auto& channel : channels) mixer.Remove(channel);
}

// The processor time of the whole program (every thread), in seconds.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Baseline: the same four files decoded to the mixer's format, nothing mixed.
void BM_DecodeFourTracksAlone(benchmark::State& state) {
  if (!Files().error.empty()) state.SkipWithError(Files().error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(DecodeFourTracks());
  state.counters["x_realtime"] =
      benchmark::Counter(double(kAudioBenchSeconds) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeFourTracksAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The whole, and the decoding alone taken turn about, so that both meet the same load on the
// machine. "x_realtime" counts the processor time of the whole program (worker and mix
// together) against the sixty seconds; "mix_per_decode" is what the whole costs beyond the
// decoding, over the decoding. The goals stand beside them.
void BM_DecodeAndMixFourTracks(benchmark::State& state) {
  if (!Files().error.empty()) state.SkipWithError(Files().error.c_str());
  platform::Mixer mixer;
  std::vector<int16_t> buffer(size_t(platform::Mixer::kDeviceFrames) * 2);
  double whole = 0;
  double decoding = 0;
  for (auto _ : state) {
    const double start = ProcessSeconds();
    DecodeAndMixFourTracks(mixer, buffer);
    const double mixed = ProcessSeconds();
    benchmark::DoNotOptimize(DecodeFourTracks());
    whole += mixed - start;
    decoding += ProcessSeconds() - mixed;
  }
  const double seconds = double(kAudioBenchSeconds) * double(state.iterations());
  state.counters["x_realtime"] = whole > 0 ? seconds / whole : 0;
  state.counters["goal_x_realtime"] = kGoalRealtime;
  state.counters["mix_per_decode"] = decoding > 0 ? (whole - decoding) / decoding : 0;
  state.counters["goal_mix_per_decode"] = kGoalMixPerDecode;
}
BENCHMARK(BM_DecodeAndMixFourTracks)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// From opening a sound and starting it to the first output buffer that holds it. A device
// adds the length of one buffer (kDeviceFrames) on top.
void BM_PlayToFirstBuffer(benchmark::State& state) {
  if (!Files().error.empty()) state.SkipWithError(Files().error.c_str());
  platform::Mixer mixer;
  std::vector<int16_t> buffer(size_t(platform::Mixer::kDeviceFrames) * 2);
  for (auto _ : state) {
    std::string error;
    auto channel = mixer.Open(Files().tracks[0], nullptr, error);
    channel->SetVolume(254);
    channel->Play();
    bool heard = false;
    while (!heard) {
      mixer.Prime(platform::Mixer::kDeviceFrames);
      mixer.Mix(buffer.data(), platform::Mixer::kDeviceFrames);
      for (int16_t s : buffer) heard = heard || s != 0;
    }
    state.PauseTiming();
    mixer.Remove(channel);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlayToFirstBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
