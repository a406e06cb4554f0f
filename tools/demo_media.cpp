// Makes the demo game's sounds and movie from nothing: synthesised tones and pictures drawn
// here, encoded in-process. Usage: demo_media <data folder>; writes bgm/theme.ogg,
// se/chime.wav, voice/hello.ogg, mov/opening.mpg and mov/opening_last.png (the movie's last
// picture as a still, which the story keeps on its background once the movie is over) below it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FolderItem.h"
#include "platform/MediaWriter.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"

namespace {

constexpr int kDemoRate = 44100;
// The opening movie: three seconds at 25 pictures a second, the size of the demo's window.
constexpr int kOpeningFps = 25;
constexpr int kOpeningFrames = 75;
constexpr int kOpeningWidth = 640, kOpeningHeight = 480;

// A soft note: a sine with a short attack and an exponential decay.
void AddNote(std::vector<float>& out, double start, double length, double hz, double level) {
  const size_t first = size_t(start * kDemoRate);
  const size_t count = size_t(length * kDemoRate);
  for (size_t i = 0; i < count && first + i < out.size() / 2; ++i) {
    const double t = double(i) / kDemoRate;
    const double envelope = std::min(1.0, t / 0.02) * std::exp(-3.0 * t / length);
    const float s = float(level * envelope * std::sin(2 * M_PI * hz * t));
    out[2 * (first + i)] += s;
    out[2 * (first + i) + 1] += s;
  }
}

// Sixteen seconds of a slow arpeggio over four chords; it loops cleanly, every note ending
// before the loop point.
std::vector<float> Theme() {
  std::vector<float> out(size_t(16 * kDemoRate) * 2);
  const double chords[4][3] = {{261.6, 329.6, 392.0}, {220.0, 261.6, 329.6},
                               {174.6, 220.0, 261.6}, {196.0, 246.9, 293.7}};
  for (int bar = 0; bar < 4; ++bar) {
    for (int step = 0; step < 8; ++step) {
      const double start = bar * 4.0 + step * 0.5;
      AddNote(out, start, 0.9, chords[bar][step % 3] * (step >= 3 ? 2 : 1), 0.12);
    }
    AddNote(out, bar * 4.0, 3.8, chords[bar][0] / 2, 0.15);
  }
  return out;
}

std::vector<int16_t> Chime() {
  std::vector<float> out(size_t(kDemoRate) * 2);
  AddNote(out, 0, 0.8, 1318.5, 0.3);
  AddNote(out, 0.08, 0.7, 1760.0, 0.2);
  std::vector<int16_t> pcm(out.size());
  for (size_t i = 0; i < out.size(); ++i) pcm[i] = int16_t(std::lrint(std::clamp(out[i], -1.0f, 1.0f) * 32767));
  return pcm;
}

// A voice stand-in: a gliding tone with vibrato, in three "syllables".
std::vector<float> Voice() {
  std::vector<float> out(size_t(2 * kDemoRate) * 2);
  for (int syllable = 0; syllable < 3; ++syllable) {
    const size_t first = size_t((0.1 + syllable * 0.6) * kDemoRate);
    const size_t count = size_t(0.45 * kDemoRate);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
      const double t = double(i) / kDemoRate;
      const double hz = 220 + 40 * syllable + 30 * t + 6 * std::sin(2 * M_PI * 5 * t);
      phase += 2 * M_PI * hz / kDemoRate;
      const double envelope = std::sin(M_PI * t / 0.45);
      const float s = float(0.25 * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
      out[2 * (first + i)] = s;
      out[2 * (first + i) + 1] = s;
    }
  }
  return out;
}

// The opening's pictures: a sky that darkens, a sun that sets, and a bar that fills, so that
// every picture differs from the last.
platform::Picture OpeningPicture(int i) {
  constexpr int kW = kOpeningWidth, kH = kOpeningHeight;
  const double k = double(i) / (kOpeningFrames - 1);
  platform::Picture picture =
      platform::Picture::Create(kW, kH, {uint8_t(60 + 120 * (1 - k)), uint8_t(90 + 60 * (1 - k)), 200});
  for (int y = 360; y < kH; y += 8) picture.FillRect(0, y, kW, 8, {30, uint8_t(80 + (y - 360) / 2), 40});
  const int sunY = 80 + int(240 * k);
  for (int dy = -40; dy <= 40; dy += 4) {
    const int half = int(std::sqrt(1600.0 - dy * dy));
    picture.FillRect(320 - half, sunY + dy, 2 * half, 4, {250, uint8_t(200 - 80 * k), 60});
  }
  picture.FillRect(40, 440, int(560 * k) + 1, 12, {240, 240, 240});
  return picture;
}

std::vector<float> OpeningSound() {
  std::vector<float> out(size_t(3 * kDemoRate) * 2);
  AddNote(out, 0, 3.0, 196.0, 0.15);
  AddNote(out, 0.5, 2.5, 293.7, 0.1);
  AddNote(out, 1.0, 2.0, 392.0, 0.1);
  return out;
}

// The picture as a PNG file, written whole or not at all.
std::string WriteStill(const std::filesystem::path& path, const platform::Picture& picture) {
  const std::string png = platform::PictureTools::Encode(picture, "PNG");
  if (png.empty()) return "the picture cannot be encoded";
  return platform::FolderItem(path).WriteAll(png) ? "" : "the file cannot be written";
}

bool Report(const std::string& what, const std::string& error) {
  if (error.empty()) return true;
  std::fprintf(stderr, "demo_media: %s: %s\n", what.c_str(), error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_media <data folder>\n");
    return 2;
  }
  const std::filesystem::path data = argv[1];
  for (const char* sub : {"bgm", "se", "voice", "mov"}) std::filesystem::create_directories(data / sub);
  bool ok = Report("bgm/theme.ogg", platform::MediaWriter::WriteSound((data / "bgm/theme.ogg").string(),
                                                                       Theme(), kDemoRate, 2, "libvorbis"));
  ok = Report("se/chime.wav", platform::MediaWriter::WriteWav((data / "se/chime.wav").string(), Chime(),
                                                               kDemoRate, 2)) && ok;
  ok = Report("voice/hello.ogg", platform::MediaWriter::WriteSound((data / "voice/hello.ogg").string(),
                                                                   Voice(), kDemoRate, 2, "libvorbis")) && ok;
  ok = Report("mov/opening.mpg",
              platform::MediaWriter::WriteMovie((data / "mov/opening.mpg").string(), kOpeningWidth,
                                                kOpeningHeight, kOpeningFps, kOpeningFrames,
                                                OpeningPicture, OpeningSound())) && ok;
  ok = Report("mov/opening_last.png", WriteStill(data / "mov/opening_last.png",
                                                 OpeningPicture(kOpeningFrames - 1))) && ok;
  return ok ? 0 : 1;
}
