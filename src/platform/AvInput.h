#pragma once

#include <string>

extern "C" {
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
}

namespace platform {

// One media file opened for decoding one of its streams: the demuxer, the stream's decoder and
// the packet being fed. The sound and movie readers build on it.
struct AvInput {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool inputDone = false;  // the demuxer has no more packets; the decoder is being drained

  AvInput() = default;
  ~AvInput() { Close(); }
  AvInput(const AvInput&) = delete;
  AvInput& operator=(const AvInput&) = delete;

  // Opens the file and the decoder of its best stream of the type (an AVMediaType); "" or the
  // error text. Damaged data makes the decoder fail rather than hide it, and it decodes on
  // the calling thread alone.
  std::string Open(const std::string& path, int mediaType);
  void Close();
  // Feeds the decoder the next packet of the stream, or the end when there are no more.
  std::string Feed();
  // Whether the file holds a stream of the type besides.
  bool Has(int mediaType) const;
};

}  // namespace platform
