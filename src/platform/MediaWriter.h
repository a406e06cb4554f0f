#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace platform {

// Writes small media files made by the program itself: the test fixtures, the benchmarks'
// inputs and the demo game's sounds and movie. Each returns "" or an error text; the file is
// written to a temporary name and renamed into place.
namespace MediaWriter {

// The 44-byte head of a 16-bit PCM WAV file whose sample data take `dataBytes`: the RIFF and
// data chunk sizes follow from it. A writer that grows a file rewrites the head as it grows.
std::string WavHeader(uint32_t dataBytes, int rate, int channels);
// 16-bit PCM WAV of interleaved samples.
std::string WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate,
                     int channels);
// Interleaved samples (-1 to 1) encoded with the named encoder ("libvorbis", "aac", ...) in the
// container the file's extension names (".ogg", ".m4a", ...).
std::string WriteSound(const std::string& path, const std::vector<float>& samples, int rate,
                       int channels, const std::string& encoder);
// A movie of `frames` pictures of width x height drawn by `draw`(index), `fps` per second,
// with interleaved stereo 44.1 kHz `sound` when it is not empty; the container and its usual
// codecs follow the extension (".mp4", ".mkv", ".mpg").
std::string WriteMovie(const std::string& path, int width, int height, int fps, int frames,
                       const std::function<Picture(int)>& draw, const std::vector<float>& sound);

}  // namespace MediaWriter
}  // namespace platform
