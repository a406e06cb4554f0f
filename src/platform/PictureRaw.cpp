#include <QImage>

#include <cstdint>

#include "platform/Picture.h"

namespace platform {

Picture Picture::FromArgb32(int width, int height, const uint8_t* rows, int stride) {
  if (width < 1 || height < 1 || !rows) return {};
  const QImage view(rows, width, height, stride, QImage::Format_ARGB32_Premultiplied);
  return Picture(view.copy());
}

Picture Picture::Part(int x, int y, int w, int h) const {
  if (!image_ || x < 0 || y < 0 || w < 1 || h < 1 || int64_t(x) + w > Width() ||
      int64_t(y) + h > Height()) {
    return {};
  }
  // The part reads the pixels of a copy that shares them, let go when the part is; a change
  // to either side gives that side pixels of its own.
  auto* holder = new QImage(*image_);
  const uchar* first = holder->constBits() + qsizetype(y) * holder->bytesPerLine() + qsizetype(x) * 4;
  Picture part;
  part.image_ = std::make_unique<QImage>(
      first, w, h, holder->bytesPerLine(), QImage::Format_ARGB32_Premultiplied,
      [](void* info) { delete static_cast<QImage*>(info); }, holder);
  return part;
}

const uint8_t* Picture::Bits() const { return image_ ? image_->constBits() : nullptr; }

uint8_t* Picture::Bits() { return image_ ? image_->bits() : nullptr; }

int Picture::BytesPerLine() const { return image_ ? int(image_->bytesPerLine()) : 0; }

}  // namespace platform
