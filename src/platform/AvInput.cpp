/*
 * Opens a media file and feeds one stream's packets to its decoder, whose frames the caller must
 * receive. Open must succeed before Feed; a failed Open keeps what it acquired until the next
 * Close.
 */
#include "platform/AvInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/AvError.h"

namespace platform {

// FFmpeg's free calls accept null and null the pointers, so this works twice or after a partial
// Open.
void AvInput::Close() {
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  av_packet_free(&packet);
  av_frame_free(&frame);
  stream = -1;
  inputDone = false;
}

std::string AvInput::Open(const std::string& path, int mediaType) {
  Close();
  QuietAvLog();
  if (int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr); rc < 0) return AvError(rc);
  if (int rc = avformat_find_stream_info(format, nullptr); rc < 0) return AvError(rc);
  const AVCodec* decoder = nullptr;
  stream = av_find_best_stream(format, AVMediaType(mediaType), -1, -1, &decoder, 0);
  if (stream < 0 || !decoder) return mediaType == AVMEDIA_TYPE_AUDIO ? "no sound stream" : "no picture stream";
  codec = avcodec_alloc_context3(decoder);
  if (!codec) return "out of memory";
  avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
  codec->err_recognition |= AV_EF_EXPLODE;
  codec->thread_count = 1;
  if (int rc = avcodec_open2(codec, decoder, nullptr); rc < 0) return AvError(rc);
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  return packet && frame ? "" : "out of memory";
}

// Skips other streams' packets. A decoder with frames waiting can refuse a packet with EAGAIN,
// returned here as an error with the packet already released, so receive every ready frame first.
std::string AvInput::Feed() {
  for (;;) {
    const int rc = av_read_frame(format, packet);
    if (rc == AVERROR_EOF) {
      inputDone = true;
      avcodec_send_packet(codec, nullptr);
      return "";
    }
    if (rc < 0) return AvError(rc);
    const bool ours = packet->stream_index == stream;
    const int sent = ours ? avcodec_send_packet(codec, packet) : 0;
    av_packet_unref(packet);
    if (sent < 0) return AvError(sent);
    if (ours) return "";
  }
}

// With no file open the answer is false.
bool AvInput::Has(int mediaType) const {
  return format && av_find_best_stream(format, AVMediaType(mediaType), -1, -1, nullptr, 0) >= 0;
}

}  // namespace platform
