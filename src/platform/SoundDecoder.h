#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Reads the sound of a media file (WAV, AIFF, MP3, Ogg Vorbis, AAC/M4A and whatever else the
// installed decoders know; for a movie its first sound stream) as interleaved 32-bit float
// stereo at the mixer's rate. One thread uses a decoder at a time.
class SoundDecoder {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  // The sample rates a sound may declare. Sound hardware serves 8 to 384 kHz; below 1 kHz
  // every frame turns into tens of output frames (at 1 Hz a packet of a few thousand frames
  // asks for gigabytes), and past 384 kHz the resampler's filter grows with the ratio (a
  // rate in the hundreds of megahertz asks for gigabytes at set-up). A rate outside is
  // refused before the resampler is made.
  static constexpr int kMinRate = 1000;
  static constexpr int kMaxRate = 384000;

  SoundDecoder();
  ~SoundDecoder();
  SoundDecoder(const SoundDecoder&) = delete;
  SoundDecoder& operator=(const SoundDecoder&) = delete;

  // Opens the file at the start of its sound; "" or an error text. Opening again reopens.
  std::string Open(const std::string& path);
  // Appends the next decoded frames (a packet's worth, possibly none) to `out`; "" or the
  // error text of a file that cannot be read or decoded further. AtEnd() turns true once the
  // last frame was delivered.
  std::string Decode(std::vector<float>& out);
  bool AtEnd() const;
  // The length in seconds as the file states it; 0 when it does not say.
  double Duration() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
