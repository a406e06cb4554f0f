// Reduction by a box filter, for thumbnails: each pixel of the small picture is the mean of the
// block of source pixels it stands for, and every source pixel is read once, row by row. That
// is one pass over the screen, where a smooth scaling filters every pixel in both directions.

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Picture.h"

namespace platform {

namespace {

// The four channels of a pixel in the 16-bit lanes of a 64-bit word (blue, red, green, alpha
// from the bottom): sums of up to 257 pixels fit without carrying between the lanes.
constexpr uint64_t kReduceLanes = 0x00ff00ff00ff00ffull;
constexpr int64_t kMaxBoxPixels = 257;

uint64_t ReduceSpread(uint32_t argb) {
  return (uint64_t(argb) | uint64_t(argb) << 24) & kReduceLanes;
}

// The mean of each lane over `count` pixels, rounded to the nearest, packed back into a pixel.
uint32_t MeanPixel(uint64_t sum, uint32_t count) {
  uint32_t pixel = 0;
  for (int lane = 0; lane < 4; ++lane) {
    const auto channel = uint32_t((sum >> (16 * lane)) & 0xffffu);
    const uint32_t mean = (channel + count / 2) / count;
    // Lanes hold blue, red, green, alpha: bytes 0, 2, 1, 3 of the pixel.
    constexpr int kByteOfLane[4] = {0, 2, 1, 3};
    pixel |= mean << (8 * kByteOfLane[lane]);
  }
  return pixel;
}

// Where the blocks of `to` cells begin over `from` source cells: cell i spans
// [starts[i], starts[i + 1]), never empty since to <= from.
std::vector<int> BlockStarts(int from, int to) {
  std::vector<int> starts(size_t(to) + 1);
  for (int i = 0; i <= to; ++i) starts[size_t(i)] = int(int64_t(i) * from / to);
  return starts;
}

}  // namespace

Picture Picture::Reduced(int w, int h) const {
  if (!image_ || w < 1 || h < 1) return {};
  const int sw = Width(), sh = Height();
  const int64_t boxW = (sw + w - 1) / w, boxH = (sh + h - 1) / h;
  // Enlarging, a mask, or blocks too large for the lanes: the smooth scaling does it.
  if (w > sw || h > sh || mask_ || boxW * boxH > kMaxBoxPixels) return Scaled(w, h);
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return {};
  const std::vector<int> columns = BlockStarts(sw, w);
  const std::vector<int> rows = BlockStarts(sh, h);
  // Each band of rows is first summed down every column, in one plain loop over the row, then
  // across each block's columns: every source pixel is spread and added once.
  std::vector<uint64_t> columnSums(static_cast<size_t>(sw));
  for (int y = 0; y < h; ++y) {
    std::fill(columnSums.begin(), columnSums.end(), 0);
    for (int r = rows[size_t(y)]; r < rows[size_t(y) + 1]; ++r) {
      const auto* in = reinterpret_cast<const uint32_t*>(image_->constScanLine(r));
      uint64_t* sums = columnSums.data();
      for (int c = 0; c < sw; ++c) sums[c] += ReduceSpread(in[c]);
    }
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(y));
    const int height = rows[size_t(y) + 1] - rows[size_t(y)];
    for (int x = 0; x < w; ++x) {
      uint64_t sum = 0;
      for (int c = columns[size_t(x)]; c < columns[size_t(x) + 1]; ++c) {
        sum += columnSums[size_t(c)];
      }
      const auto count = uint32_t((columns[size_t(x) + 1] - columns[size_t(x)]) * height);
      line[x] = MeanPixel(sum, count);
    }
  }
  return Picture(out);
}

}  // namespace platform
