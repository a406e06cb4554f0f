#pragma once

// Sounds and movies made by the tests themselves: tones written as WAV or encoded to Ogg
// Vorbis in-process, and a short movie of flat-coloured pictures whose colour tells the frame.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MediaWriter.h"
#include "platform/Mixer.h"
#include "platform/Picture.h"

namespace testsupport {

// A stereo tone of `frames` frames at 44.1 kHz: a sine of `hz` with peak `peak` (of 32767) on
// the left, and the same at half the peak on the right, so that the two sides differ.
inline std::vector<int16_t> Tone(size_t frames, double hz, double peak) {
  std::vector<int16_t> samples(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const double s = std::sin(2 * M_PI * hz * double(i) / 44100.0) * peak;
    samples[2 * i] = int16_t(std::lrint(s));
    samples[2 * i + 1] = int16_t(std::lrint(s / 2));
  }
  return samples;
}

inline std::vector<float> ToFloat(const std::vector<int16_t>& samples) {
  std::vector<float> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) out[i] = float(samples[i]) / 32768.0f;
  return out;
}

inline std::string WriteToneWav(const std::string& path, size_t frames, double hz = 440,
                                double peak = 8000) {
  return platform::MediaWriter::WriteWav(path, Tone(frames, hz, peak), 44100, 2);
}

inline std::string WriteToneOgg(const std::string& path, size_t frames, double hz = 330,
                                double peak = 8000) {
  return platform::MediaWriter::WriteSound(path, ToFloat(Tone(frames, hz, peak)), 44100, 2,
                                           "libvorbis");
}

// The length of the Ogg page at `page`: its head, its segment table and its segments.
inline size_t OggPageLength(const std::string& bytes, size_t page) {
  const size_t segments = uint8_t(bytes[page + 26]);
  size_t length = 27 + segments;
  for (size_t i = 0; i < segments; ++i) length += uint8_t(bytes[page + 27 + i]);
  return length;
}

// The CRC-32 of an Ogg page (polynomial 0x04C11DB7, not reflected), computed with its own
// field zeroed and stored little-endian at offset 22.
inline void SetOggPageChecksum(std::string& bytes, size_t page, size_t length) {
  for (size_t i = 22; i < 26; ++i) bytes[page + i] = 0;
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    crc ^= uint32_t(uint8_t(bytes[page + i])) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  for (size_t i = 0; i < 4; ++i) bytes[page + 22 + i] = char((crc >> (8 * i)) & 0xFF);
}

// Makes the Vorbis identification header in `bytes` (in an Ogg file or in a movie's track
// head) declare `rate` instead; false when the bytes hold none.
inline bool SetVorbisRate(std::string& bytes, uint32_t rate) {
  const size_t id = bytes.find("\x01vorbis");
  if (id == std::string::npos) return false;
  constexpr size_t kRateAt = 12;  // past the packet type, "vorbis", the version and channels
  for (size_t i = 0; i < 4; ++i) bytes[id + kRateAt + i] = char((rate >> (8 * i)) & 0xFF);
  return true;
}

// The bytes of an Ogg Vorbis file whose identification header (on the first page) declares
// `rate` instead, the page's checksum fitting again; the audio packets are left as they are.
inline std::string WithOggRate(std::string bytes, uint32_t rate) {
  if (bytes.compare(0, 4, "OggS") == 0 && SetVorbisRate(bytes, rate)) {
    SetOggPageChecksum(bytes, 0, OggPageLength(bytes, 0));
  }
  return bytes;
}

// The colour of frame i of the test movie: red steps up frame by frame, far enough apart
// that lossy coding never confuses two frames.
inline platform::Color MovieFrameColour(int i) { return {uint8_t(40 + 50 * i), 60, 160}; }

// Whether the pixel shows the colour as a movie's picture does, which lossy coding moves a
// little.
inline bool NearMovieColour(uint32_t argb, platform::Color colour) {
  const int r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
  return std::abs(r - colour.Red) <= 12 && std::abs(g - colour.Green) <= 12 &&
         std::abs(b - colour.Blue) <= 12;
}

// A movie of `frames` flat-coloured pictures at `fps`, with a tone when `withSound`.
inline std::string WriteTestMovie(const std::string& path, int frames, int fps = 25,
                                  bool withSound = true, int width = 64, int height = 48) {
  std::vector<float> sound;
  if (withSound) sound = ToFloat(Tone(size_t(44100 * frames / fps), 440, 6000));
  return platform::MediaWriter::WriteMovie(
      path, width, height, fps, frames,
      [&](int i) { return platform::Picture::Create(width, height, MovieFrameColour(i)); }, sound);
}

// Pulls `frames` mixed frames from the mixer as a recording sink would, letting its worker
// decode ahead before each buffer so that the output never depends on timing; then runs the
// events the mix raised, as the GUI thread would.
inline std::vector<int16_t> MixFrames(size_t frames,
                                      platform::Mixer& mixer = platform::Mixer::Shared()) {
  constexpr size_t kBlock = 1024;
  std::vector<int16_t> out(frames * 2);
  for (size_t done = 0; done < frames; done += kBlock) {
    const size_t block = std::min(kBlock, frames - done);
    mixer.Prime(block);
    mixer.Mix(out.data() + done * 2, block);
  }
  mixer.DrainEvents();
  return out;
}

// What a mix held: the starts of sound (a run of sounding frames after at least `gap` silent
// frames, or at the beginning) and the number of sounding frames, in stereo samples.
struct HeardSound {
  int starts = 0;
  size_t frames = 0;
};
inline HeardSound Heard(const std::vector<int16_t>& samples, size_t gap = 256) {
  HeardSound heard;
  size_t silent = gap;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    if (samples[i] == 0 && samples[i + 1] == 0) {
      ++silent;
      continue;
    }
    if (silent >= gap) ++heard.starts;
    silent = 0;
    ++heard.frames;
  }
  return heard;
}

}  // namespace testsupport
