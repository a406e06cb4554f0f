/*
 * Measures ascents against a one-pixel image, passing each family through DrawnFamily first so
 * that a missing font is measured as its fallback.
 */
#include "platform/FontProbe.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>

namespace platform {

std::unique_ptr<FontProbe> FontProbe::Create() {
  auto picture = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied);
  if (picture->isNull()) return nullptr;
  // The constructor is private, out of make_unique's reach, hence the plain new.
  return std::unique_ptr<FontProbe>(new FontProbe(std::move(picture)));
}

FontProbe::FontProbe(std::unique_ptr<QImage> picture) : picture_(std::move(picture)) {}

// Defined here, where QImage is a complete type, as unique_ptr needs to delete it.
FontProbe::~FontProbe() = default;

int FontProbe::Ascent(const std::string& font, int size) const {
  // Qt accepts only pixel sizes above zero.
  if (size <= 0) return 0;
  QFont f(QString::fromStdString(DrawnFamily(font)));
  f.setPixelSize(size);
  return QFontMetrics(f, picture_.get()).ascent();
}

std::vector<std::string> InstalledFontFamilies() {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) names.push_back(family.toStdString());
  return names;
}

std::string DrawnFamily(std::string_view family) {
  const QString name = QString::fromUtf8(family.data(), qsizetype(family.size()));
  return std::string(QFontDatabase::hasFamily(name) ? family : kFallbackFamily);
}

}  // namespace platform
