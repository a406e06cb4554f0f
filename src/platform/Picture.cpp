#include "platform/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/BlendRows.h"

namespace platform {

namespace {

// One axis of a block copy: where it starts in the destination and in the source, and how
// many pixels of it lie inside both.
struct Run {
  int d = 0;
  int s = 0;
  int n = 0;
};

// Sixty-four-bit arithmetic, so that no coordinate the scenario can give overflows.
Run ClipRun(int64_t d, int64_t s, int64_t n, int64_t dLen, int64_t sLen) {
  if (s < 0) {
    d -= s;
    n += s;
    s = 0;
  }
  if (d < 0) {
    s -= d;
    n += d;
    d = 0;
  }
  n = std::min({n, sLen - s, dLen - d});
  if (n <= 0) return {};
  return {int(d), int(s), int(n)};
}

struct Block {
  Run x;
  Run y;
  bool Empty() const { return x.n == 0 || y.n == 0; }
};

Block ClipBlock(const QImage& target, const QImage& source, int dx, int dy, int w, int h, int sx,
                int sy) {
  return {ClipRun(dx, sx, w, target.width(), source.width()),
          ClipRun(dy, sy, h, target.height(), source.height())};
}

// The w by h block at (x, y), as it lies inside a picture of width by height.
Block ClipRect(int width, int height, int x, int y, int w, int h) {
  return {ClipRun(x, 0, w, width, w), ClipRun(y, 0, h, height, h)};
}

uint32_t* Row(QImage& image, int y) { return reinterpret_cast<uint32_t*>(image.scanLine(y)); }
const uint32_t* ConstRow(const QImage& image, int y) {
  return reinterpret_cast<const uint32_t*>(image.constScanLine(y));
}

// The four channels of a pixel spread into the 16-bit lanes of a 64-bit word (blue, red,
// green, alpha from the bottom), so that one multiplication scales all four and no lane can
// carry into the next: 255 * 256 + 128 still fits in 16 bits.
constexpr uint64_t kLanes = 0x00ff00ff00ff00ffull;
constexpr uint64_t kHalves = 0x0080008000800080ull;
inline uint64_t Spread(uint32_t argb) { return (uint64_t(argb) | uint64_t(argb) << 24) & kLanes; }
inline uint32_t Pack(uint64_t lanes) { return uint32_t(lanes | lanes >> 24); }

// Each lane times a / 255, rounded to the nearest integer.
inline uint64_t LaneMul(uint64_t lanes, uint32_t a) {
  const uint64_t t = lanes * a + kHalves;
  return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// The source through a coverage of 0 (nothing of it) to 255 (all of it) over the
// destination: premultiplied "over", which needs no division by the alpha. Without branches,
// the loop runs at the same pace whatever the mask looks like.
inline uint32_t Over(uint32_t s, uint32_t coverage, uint32_t d) {
  const uint64_t shown = LaneMul(Spread(s), coverage);
  return Pack(shown + LaneMul(Spread(d), 255 - uint32_t(shown >> 48)));
}

// (x * (256 - level) + y * level + 128) / 256 for every channel; the weights add up to 256.
inline uint32_t Mix256(uint32_t x, uint32_t y, uint32_t level) {
  const uint64_t t = Spread(x) * (256 - level) + Spread(y) * level + kHalves;
  return Pack((t >> 8) & kLanes);
}

// The luminance weights add up to 256, so a grey pixel gives exactly its level.
inline uint8_t GreyOf(uint32_t argb) {
  return uint8_t(
      (((argb >> 16) & 0xffu) * 77 + ((argb >> 8) & 0xffu) * 150 + (argb & 0xffu) * 29) >> 8);
}

// Every grey level with the opacity folded in, computed once per operation so that the pixel
// loops only look levels up.
using LevelTable = std::array<uint8_t, 256>;
LevelTable FoldTable(int opacity) {
  const int o = std::clamp(opacity, 0, 255);
  LevelTable table{};
  for (int g = 0; g < 256; ++g) table[size_t(g)] = uint8_t(g + ((255 - g) * o + 127) / 255);
  return table;
}

// How much of the source each grey level lets through.
LevelTable CoverageTable(int opacity) {
  LevelTable table = FoldTable(opacity);
  for (uint8_t& level : table) level = uint8_t(255 - level);
  return table;
}

// The vector form takes what it can, working the opacity in per pixel from its share of a
// black level, coverage[0] (255 - the opacity); the pixels left over go one by one through the
// table.
void DrawRowMasked(const uint32_t* s, const uint8_t* m, uint32_t* d, int n,
                   const LevelTable& coverage) {
  for (int i = OverRowMaskedWide(s, m, coverage[0], d, n); i < n; ++i) {
    d[i] = Over(s[i], coverage[m[i]], d[i]);
  }
}

void DrawRowUniform(const uint32_t* s, uint32_t* d, int n, uint32_t coverage) {
  for (int i = OverRowUniformWide(s, coverage, d, n); i < n; ++i) {
    d[i] = Over(s[i], coverage, d[i]);
  }
}

void FadeRow(const uint32_t* over, uint32_t* d, int n, uint32_t level) {
  for (int i = 0; i < n; ++i) d[i] = Mix256(over[i], d[i], level);
}

uint32_t Opaque(Color c) {
  return 0xff000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
}

// A channel above the alpha would not be premultiplied; lower it to the alpha.
uint32_t Premultiplied(uint32_t argb) {
  const uint32_t a = argb >> 24;
  uint32_t out = argb & 0xff000000u;
  for (int shift = 0; shift < 24; shift += 8) out |= std::min((argb >> shift) & 0xffu, a) << shift;
  return out;
}

std::unique_ptr<QImage> GreyPlane(int width, int height) {
  auto plane = std::make_unique<QImage>(width, height, QImage::Format_Grayscale8);
  if (plane->isNull()) return nullptr;
  return plane;
}

}  // namespace

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(Picture&& other) noexcept = default;
Picture& Picture::operator=(Picture&& other) noexcept = default;

// Decoders give whatever format the file holds; the screen wants one form only.
Picture::Picture(const QImage& image) {
  if (!image.isNull()) {
    image_ = std::make_unique<QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
}

// QImage copies share their pixels until one is changed, so copying is cheap.
Picture::Picture(const Picture& other)
    : image_(other.image_ ? std::make_unique<QImage>(*other.image_) : nullptr),
      mask_(other.mask_ ? std::make_unique<QImage>(*other.mask_) : nullptr) {}

Picture& Picture::operator=(const Picture& other) {
  if (this != &other) *this = Picture(other);
  return *this;
}

Picture Picture::Open(const FolderItem& file) {
  if (!file || file.IsFolder()) return {};
  QImage image;
  image.load(QString::fromStdString(file.Path().string()));
  return Picture(image);
}

Picture Picture::Load(std::string_view bytes) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), qsizetype(bytes.size()));
  return Picture(image);
}

Picture Picture::Load(std::string_view bytes, std::string_view extension) {
  // A file's reader takes its name's extension as the first guess of the format and falls
  // back to the contents; a format named for bytes is taken as final, so the fallback is ours.
  const QByteArray format = QByteArray(extension.data(), qsizetype(extension.size())).toLower();
  QImage image;
  if (!format.isEmpty()) {
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), qsizetype(bytes.size()),
                       format.constData());
  }
  return image.isNull() ? Load(bytes) : Picture(image);
}

Picture Picture::Create(int width, int height, Color colour) {
  if (width < 1 || height < 1) return {};
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Opaque(colour));
  return Picture(image);
}

bool Picture::IsNull() const { return !image_; }
int Picture::Width() const { return image_ ? image_->width() : 0; }
int Picture::Height() const { return image_ ? image_->height() : 0; }

uint32_t Picture::Pixel(int x, int y) const {
  if (!image_ || !image_->valid(x, y)) return 0;
  return ConstRow(*image_, y)[x];
}

void Picture::SetPixel(int x, int y, uint32_t argb) {
  if (!image_ || !image_->valid(x, y)) return;
  Row(*image_, y)[x] = Premultiplied(argb);
}

bool Picture::HasMask() const { return mask_ != nullptr; }

bool Picture::IsOpaque() const {
  if (!image_ || mask_) return false;
  for (int y = 0; y < Height(); ++y) {
    const uint32_t* row = ConstRow(*image_, y);
    if (!std::all_of(row, row + Width(), [](uint32_t p) { return p >= 0xff000000u; })) {
      return false;
    }
  }
  return true;
}

int Picture::MaskAt(int x, int y) const {
  if (!mask_ || !mask_->valid(x, y)) return 0;
  return mask_->constScanLine(y)[x];
}

void Picture::SetMask(const Picture& mask, int opacity) {
  if (!image_) return;
  const LevelTable fold = FoldTable(opacity);
  if (!mask.image_ && fold[0] == 0) {
    mask_.reset();
    return;
  }
  std::unique_ptr<QImage> plane = GreyPlane(Width(), Height());
  if (!plane) return;
  // What a mask does not cover is white, as when it is drawn onto a new (white) picture; no
  // mask at all is black everywhere.
  const uint8_t uncovered = mask.image_ ? 255 : fold[0];
  const int coverW = std::min(Width(), mask.Width());
  const int coverH = std::min(Height(), mask.Height());
  for (int y = 0; y < Height(); ++y) {
    uint8_t* levels = plane->scanLine(y);
    std::memset(levels, uncovered, size_t(Width()));
    if (y >= coverH) continue;
    const uint32_t* grey = ConstRow(*mask.image_, y);
    for (int x = 0; x < coverW; ++x) levels[x] = fold[GreyOf(grey[x])];
  }
  mask_ = std::move(plane);
}

Picture Picture::Copy(int x, int y, int w, int h) const {
  if (!image_) return {};
  const Block part = ClipRect(Width(), Height(), x, y, w, h);
  if (part.Empty()) return {};
  const QRect rect(part.x.d, part.y.d, part.x.n, part.y.n);
  Picture copy(image_->copy(rect));
  if (mask_) copy.mask_ = std::make_unique<QImage>(mask_->copy(rect));
  return copy;
}

bool Picture::Holds(int x, int y, int w, int h, const Picture& part) const {
  const Block block = image_ ? ClipRect(Width(), Height(), x, y, w, h) : Block{};
  if (block.Empty()) return part.IsNull();
  if (part.Width() != block.x.n || part.Height() != block.y.n) return false;
  for (int row = 0; row < block.y.n; ++row) {
    const uint32_t* here = ConstRow(*image_, block.y.d + row) + block.x.d;
    if (!std::equal(here, here + block.x.n, ConstRow(*part.image_, row))) return false;
  }
  return true;
}

Picture Picture::Scaled(int w, int h) const {
  if (!image_ || w < 1 || h < 1) return {};
  Picture scaled(image_->scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  if (mask_ && !scaled.IsNull()) {
    scaled.mask_ = std::make_unique<QImage>(
        mask_->scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  return scaled;
}

void Picture::FillRect(int x, int y, int w, int h, Color colour) {
  if (!image_) return;
  const Block part = ClipRect(Width(), Height(), x, y, w, h);
  if (part.Empty()) return;
  const uint32_t pixel = Opaque(colour);
  for (int row = part.y.d; row < part.y.d + part.y.n; ++row) {
    std::fill_n(Row(*image_, row) + part.x.d, part.x.n, pixel);
  }
}

void Picture::Refill(Color colour) {
  if (!image_) return;
  if (mask_ || !image_->isDetached()) {
    *this = Create(Width(), Height(), colour);
    return;
  }
  image_->fill(Opaque(colour));
}

// Drawing a picture onto itself reads from a copy: the target's first write then gives it
// pixels of its own, and the copy keeps the old ones.
void Picture::Put(const Picture& source, int dx, int dy, int w, int h, int sx, int sy) {
  if (&source == this) return Put(Picture(source), dx, dy, w, h, sx, sy);
  if (!image_ || !source.image_) return;
  const Block b = ClipBlock(*image_, *source.image_, dx, dy, w, h, sx, sy);
  if (b.Empty()) return;
  for (int row = 0; row < b.y.n; ++row) {
    std::memcpy(Row(*image_, b.y.d + row) + b.x.d, ConstRow(*source.image_, b.y.s + row) + b.x.s,
                size_t(b.x.n) * sizeof(uint32_t));
  }
}

void Picture::Draw(const Picture& source, int dx, int dy, int w, int h, int sx, int sy,
                   int opacity) {
  if (&source == this) return Draw(Picture(source), dx, dy, w, h, sx, sy, opacity);
  if (!image_ || !source.image_) return;
  const Block b = ClipBlock(*image_, *source.image_, dx, dy, w, h, sx, sy);
  if (b.Empty()) return;
  const LevelTable coverage = CoverageTable(opacity);
  for (int row = 0; row < b.y.n; ++row) {
    const uint32_t* s = ConstRow(*source.image_, b.y.s + row) + b.x.s;
    uint32_t* d = Row(*image_, b.y.d + row) + b.x.d;
    if (source.mask_) {
      DrawRowMasked(s, source.mask_->constScanLine(b.y.s + row) + b.x.s, d, b.x.n, coverage);
    } else {
      DrawRowUniform(s, d, b.x.n, coverage[0]);
    }
  }
}

// A picture mixed with itself stays as it is, whatever the level.
void Picture::Fade(const Picture& over, int level) {
  if (&over == this || !image_ || !over.image_) return;
  const Block b = ClipBlock(*image_, *over.image_, 0, 0, over.Width(), over.Height(), 0, 0);
  const uint32_t weight = uint32_t(std::clamp(level, 0, 256));
  for (int row = 0; row < b.y.n; ++row) {
    FadeRow(ConstRow(*over.image_, row), Row(*image_, row), b.x.n, weight);
  }
}

Picture NewVKPicture(int Width, int Height, Color Col) {
  return Picture::Create(Width, Height, Col);
}

void PutVKPicture(Picture& Target, const Picture& Source, int X1, int Y1, int W, int H, int X2,
                  int Y2) {
  Target.Put(Source, X1, Y1, W, H, X2, Y2);
}

void DrawVKPicture(Picture& Target, const Picture& Source, int X1, int Y1, int W, int H, int X2,
                   int Y2) {
  Target.Draw(Source, X1, Y1, W, H, X2, Y2);
}

void SetMaskVKPicture(Picture& Target, const Picture& Mask) { Target.SetMask(Mask); }

void FadeVKPicture(Picture& Target, const Picture& Obj, int Opacity) { Target.Fade(Obj, Opacity); }

}  // namespace platform
