// FFmpeg is loaded when the program first decodes or writes a sound or a movie, not when it
// starts: its libraries and theirs (some ninety shared objects: codecs, networking, hardware
// video) cost tens of milliseconds and over twenty megabytes before the first frame, and a game
// without sound or movies never needs them. Each FFmpeg function the program calls is defined
// here under its own name and forwards to the real one, looked up in its library on its first
// call. When a library cannot be loaded, the function answers as FFmpeg does for an operation
// it cannot do (an error code, no object), so the caller reports an error text.

#include <dlfcn.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libavutil/version.h>
#include <libswresample/swresample.h>
#include <libswresample/version.h>
#include <libswscale/swscale.h>
#include <libswscale/version.h>
}

#include <cerrno>
#include <cstring>
#include <type_traits>

namespace {

// The libraries by the names the dynamic loader knows them by, of the major versions the
// program was built against.
constexpr const char* kAvCodec = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kAvFormat = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
constexpr const char* kAvUtil = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kSwResample =
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR);
constexpr const char* kSwScale = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);

// The function `name` of the library; null when either cannot be found. A library opened again
// is the one already loaded.
template <typename Function>
Function ResolveAv(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  void* symbol = handle ? dlsym(handle, name) : nullptr;
  Function function = nullptr;
  static_assert(sizeof function == sizeof symbol);
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

// FFmpeg's answer for an operation it cannot carry out.
template <typename Result>
Result MissingAv() {
  if constexpr (std::is_pointer_v<Result>) {
    return nullptr;
  } else if constexpr (std::is_same_v<Result, int>) {
    return AVERROR(ENOSYS);
  } else {
    static_assert(std::is_void_v<Result>);
  }
}

}  // namespace

// Defines the FFmpeg function `name` (its result and parameters as FFmpeg declares them) as a
// call of the real one, which is looked up once, thread-safely, on the first call.
#define VELKOR_AV(library, result, name, parameters, arguments)                     \
  extern "C" result name parameters {                                               \
    static const auto real = ResolveAv<decltype(&name)>(library, #name);              \
    if (!real) return MissingAv<result>();                                            \
    return real arguments;                                                          \
  }

VELKOR_AV(kAvCodec, AVPacket*, av_packet_alloc, (void), ())
VELKOR_AV(kAvCodec, void, av_packet_free, (AVPacket **pkt), (pkt))
VELKOR_AV(kAvCodec, void, av_packet_rescale_ts, (AVPacket *pkt, AVRational tb_src, AVRational tb_dst), (pkt, tb_src, tb_dst))
VELKOR_AV(kAvCodec, void, av_packet_unref, (AVPacket *pkt), (pkt))
VELKOR_AV(kAvCodec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec *codec), (codec))
VELKOR_AV(kAvCodec, const AVCodec*, avcodec_find_encoder, (enum AVCodecID id), (id))
VELKOR_AV(kAvCodec, const AVCodec*, avcodec_find_encoder_by_name, (const char *name), (name))
VELKOR_AV(kAvCodec, void, avcodec_free_context, (AVCodecContext **avctx), (avctx))
VELKOR_AV(kAvCodec, int, avcodec_open2, (AVCodecContext *avctx, const AVCodec *codec, AVDictionary **options), (avctx, codec, options))
VELKOR_AV(kAvCodec, int, avcodec_parameters_from_context, (AVCodecParameters *par, const AVCodecContext *codec), (par, codec))
VELKOR_AV(kAvCodec, int, avcodec_parameters_to_context, (AVCodecContext *codec, const AVCodecParameters *par), (codec, par))
VELKOR_AV(kAvCodec, int, avcodec_receive_frame, (AVCodecContext *avctx, AVFrame *frame), (avctx, frame))
VELKOR_AV(kAvCodec, int, avcodec_receive_packet, (AVCodecContext *avctx, AVPacket *avpkt), (avctx, avpkt))
VELKOR_AV(kAvCodec, int, avcodec_send_frame, (AVCodecContext *avctx, const AVFrame *frame), (avctx, frame))
VELKOR_AV(kAvCodec, int, avcodec_send_packet, (AVCodecContext *avctx, const AVPacket *avpkt), (avctx, avpkt))
VELKOR_AV(kAvFormat, int, av_find_best_stream, (AVFormatContext *ic, enum AVMediaType type, int wanted_stream_nb, int related_stream, const AVCodec **decoder_ret, int flags), (ic, type, wanted_stream_nb, related_stream, decoder_ret, flags))
VELKOR_AV(kAvFormat, int, av_interleaved_write_frame, (AVFormatContext *s, AVPacket *pkt), (s, pkt))
VELKOR_AV(kAvFormat, int, av_read_frame, (AVFormatContext *s, AVPacket *pkt), (s, pkt))
VELKOR_AV(kAvFormat, int, av_write_trailer, (AVFormatContext *s), (s))
VELKOR_AV(kAvFormat, int, avformat_alloc_output_context2, (AVFormatContext **ctx, const AVOutputFormat *oformat, const char *format_name, const char *filename), (ctx, oformat, format_name, filename))
VELKOR_AV(kAvFormat, void, avformat_close_input, (AVFormatContext **s), (s))
VELKOR_AV(kAvFormat, int, avformat_find_stream_info, (AVFormatContext *ic, AVDictionary **options), (ic, options))
VELKOR_AV(kAvFormat, void, avformat_free_context, (AVFormatContext *s), (s))
VELKOR_AV(kAvFormat, AVStream*, avformat_new_stream, (AVFormatContext *s, const AVCodec *c), (s, c))
VELKOR_AV(kAvFormat, int, avformat_open_input, (AVFormatContext **ps, const char *url, const AVInputFormat *fmt, AVDictionary **options), (ps, url, fmt, options))
VELKOR_AV(kAvFormat, int, avformat_write_header, (AVFormatContext *s, AVDictionary **options), (s, options))
VELKOR_AV(kAvFormat, int, avio_closep, (AVIOContext **s), (s))
VELKOR_AV(kAvFormat, int, avio_open, (AVIOContext **s, const char *url, int flags), (s, url, flags))
VELKOR_AV(kAvUtil, int, av_channel_layout_copy, (AVChannelLayout *dst, const AVChannelLayout *src), (dst, src))
VELKOR_AV(kAvUtil, void, av_channel_layout_default, (AVChannelLayout *ch_layout, int nb_channels), (ch_layout, nb_channels))
VELKOR_AV(kAvUtil, AVFrame*, av_frame_alloc, (void), ())
VELKOR_AV(kAvUtil, void, av_frame_free, (AVFrame **frame), (frame))
VELKOR_AV(kAvUtil, int, av_frame_get_buffer, (AVFrame *frame, int align), (frame, align))
VELKOR_AV(kAvUtil, int, av_frame_make_writable, (AVFrame *frame), (frame))
VELKOR_AV(kAvUtil, void, av_frame_unref, (AVFrame *frame), (frame))
VELKOR_AV(kAvUtil, void, av_log_set_level, (int level), (level))
VELKOR_AV(kAvUtil, int, av_strerror, (int errnum, char *errbuf, size_t errbuf_size), (errnum, errbuf, errbuf_size))
VELKOR_AV(kSwResample, int, swr_alloc_set_opts2, (struct SwrContext **ps, AVChannelLayout *out_ch_layout, enum AVSampleFormat out_sample_fmt, int out_sample_rate, AVChannelLayout *in_ch_layout, enum AVSampleFormat in_sample_fmt, int in_sample_rate, int log_offset, void *log_ctx), (ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout, in_sample_fmt, in_sample_rate, log_offset, log_ctx))
VELKOR_AV(kSwResample, int, swr_convert, (struct SwrContext *s, uint8_t **out, int out_count, const uint8_t **in, int in_count), (s, out, out_count, in, in_count))
VELKOR_AV(kSwResample, void, swr_free, (struct SwrContext **s), (s))
VELKOR_AV(kSwResample, int, swr_get_out_samples, (struct SwrContext *s, int in_samples), (s, in_samples))
VELKOR_AV(kSwResample, int, swr_init, (struct SwrContext *s), (s))
VELKOR_AV(kSwScale, void, sws_freeContext, (struct SwsContext *swsContext), (swsContext))
VELKOR_AV(kSwScale, struct SwsContext*, sws_getCachedContext, (struct SwsContext *context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter *srcFilter, SwsFilter *dstFilter, const double *param), (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
VELKOR_AV(kSwScale, struct SwsContext*, sws_getContext, (int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter *srcFilter, SwsFilter *dstFilter, const double *param), (srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
VELKOR_AV(kSwScale, int, sws_scale, (struct SwsContext *c, const uint8_t *const srcSlice[], const int srcStride[], int srcSliceY, int srcSliceH, uint8_t *const dst[], const int dstStride[]), (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride))
