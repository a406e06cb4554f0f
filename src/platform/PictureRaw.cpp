/*
 * Moves pixels between a picture and raw rows of premultiplied 32-bit ARGB.
 */
#include <QImage>

#include "platform/Picture.h"

namespace platform {

Picture Picture::FromArgb32(int width, int height, const uint8_t* rows, int stride) {
  if (width < 1 || height < 1 || !rows) return {};
  // The view borrows the caller's rows; the copy below lets them be freed after the return.
  const QImage view(rows, width, height, stride, QImage::Format_ARGB32_Premultiplied);
  return Picture(view.copy());
}

const uint8_t* Picture::Bits() const { return image_ ? image_->constBits() : nullptr; }

uint8_t* Picture::Bits() { return image_ ? image_->bits() : nullptr; }

int Picture::BytesPerLine() const { return image_ ? int(image_->bytesPerLine()) : 0; }

}  // namespace platform
