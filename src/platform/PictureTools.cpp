#include "platform/PictureTools.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace platform::PictureTools {

namespace {

// The picture's pixels in an image of our own: the picture lends them one by one only.
QImage ToImage(const Picture& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = picture.Pixel(x, y);
  }
  return image;
}

}  // namespace

std::string Encode(const Picture& picture, std::string_view format) {
  const QImage image = ToImage(picture);
  if (image.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QByteArray name(format.data(), qsizetype(format.size()));
  if (!image.save(&buffer, name.constData())) return {};
  return bytes.toStdString();
}

}  // namespace platform::PictureTools
