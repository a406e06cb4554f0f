#include "platform/Picture.h"

#include <QImage>
#include <QString>

namespace platform {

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
    : image_(other.image_ ? std::make_unique<QImage>(*other.image_) : nullptr) {}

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

bool Picture::IsNull() const { return !image_; }
int Picture::Width() const { return image_ ? image_->width() : 0; }
int Picture::Height() const { return image_ ? image_->height() : 0; }

}  // namespace platform
