#include "platform/TextPainter.h"

#include "platform/BlendRows.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The glyphs' box around the drawing point before the rotation, with room for ink that
// overhangs the advance or the ascent and descent (italic and decorative fonts do).
QRectF GlyphBox(const QFontMetricsF& metrics, double left, double advance, int size) {
  const double margin = size / 8.0 + 2;
  return QRectF(left - margin, -metrics.ascent() - margin, advance + 2 * margin,
                metrics.ascent() + metrics.descent() + 2 * margin);
}

// From the text's own frame (drawing point at the origin, baseline along x) to the picture.
QTransform Placement(double x, double y, const TextPainter::Look& look) {
  QTransform place;
  place.translate(x + look.OffsetX, y + look.OffsetY);
  place.rotateRadians(look.Rotation);
  return place;
}

QFont FontOfLook(const TextPainter::Look& look) {
  QFont font(ToQString(DrawnFamily(look.Family)));
  font.setPixelSize(look.Size);
  font.setBold(look.Bold);
  return font;
}

// Whether the font itself maps the character to a glyph. The metrics' own test would also
// accept a glyph that the platform borrows from another installed font, so what is drawn
// would depend on which other fonts a machine has.
bool OwnMapHas(const QFont& font, uint codepoint) {
  const QRawFont raw = QRawFont::fromFont(font);
  return raw.isValid() && raw.supportsCharacter(codepoint);
}

// Our Japanese fonts lack the vertical presentation forms (U+FE10 to U+FE4F) that vertical
// text puts in place of brackets and dashes, and would show empty boxes for them. Such a form
// is drawn as the character it stands for turned a quarter clockwise, which is how the forms
// are designed. "" when the text is not one such form or the font has it.
QString UprightFormOf(const QString& text, const QFont& font) {
  if (text.size() != 1) return {};
  const QChar c = text[0];
  if (c.decompositionTag() != QChar::Vertical || OwnMapHas(font, c.unicode())) return {};
  return c.decomposition();
}

// The text in its own frame: what is drawn, where its baseline starts and how the frame lies
// on the picture.
struct Arrangement {
  QString text;
  double left = 0;
  double advance = 0;
  QTransform place;
};

Arrangement Arrange(const QString& text, double x, double y, const TextPainter::Look& look,
                    const QFont& font, const QFontMetricsF& metrics) {
  Arrangement a;
  const QString upright = UprightFormOf(text, font);
  a.text = upright.isEmpty() ? text : upright;
  a.advance = metrics.horizontalAdvance(a.text);
  a.left = look.Centred ? -a.advance / 2 : 0;
  a.place = Placement(x, y, look);
  if (!upright.isEmpty()) {
    // Turned about the middle of the character's square cell, into which it is centred.
    const double cx = look.Centred ? 0 : look.Size / 2.0;
    const double cy = -(metrics.ascent() - metrics.descent()) / 2;
    a.left = cx - a.advance / 2;
    QTransform turn;
    turn.translate(cx, cy);
    turn.rotate(90);
    turn.translate(-cx, -cy);
    a.place = turn * a.place;
  }
  if (look.OnBoxBottom) a.place = QTransform::fromTranslate(0, -metrics.descent()) * a.place;
  return a;
}

bool Finite(double x, double y, const TextPainter::Look& look) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(look.OffsetX) &&
         std::isfinite(look.OffsetY) && std::isfinite(look.Rotation);
}

// The text alone on a transparent image covering `area` of the picture: its pixels are the
// colour premultiplied by the glyphs' coverage.
QImage Rasterise(const QString& text, const QFont& font, double left, const QTransform& place,
                 const QRect& area, Color colour) {
  QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setTransform(place * QTransform::fromTranslate(-area.left(), -area.top()));
  painter.setFont(font);
  painter.setPen(QColor(colour.Red, colour.Green, colour.Blue));
  painter.drawText(QPointF(left, 0), text);
  return image;
}

// Premultiplied "over", each channel rounded: what lies under shows through the uncovered part.
uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t keep = 255 - (s >> 24);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sc = (s >> shift) & 0xffu, dc = (d >> shift) & 0xffu;
    out |= (sc + (dc * keep + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

TextPainter::TextPainter(Picture& target) : target_(target) {}

TextPainter::~TextPainter() = default;

void TextPainter::ForgetFonts() { fonts_.clear(); }

const QFont& TextPainter::FontFor(const Look& look) {
  const auto same = [&](const CachedFont& f) {
    return f.size == look.Size && f.bold == look.Bold && f.family == look.Family;
  };
  auto it = std::find_if(fonts_.begin(), fonts_.end(), same);
  if (it == fonts_.end()) {
    if (fonts_.size() == kCachedFonts) fonts_.erase(fonts_.begin());
    auto font = std::make_unique<QFont>(FontOfLook(look));
    fonts_.push_back({look.Family, look.Size, look.Bold, std::move(font)});
  } else {
    std::rotate(it, it + 1, fonts_.end());
  }
  return *fonts_.back().font;
}

bool TextPainter::FontHas(const Look& look, std::string_view character) {
  const QString text = ToQString(character);
  const auto codepoints = text.toUcs4();
  if (codepoints.size() != 1 || look.Size < 1) return false;
  return OwnMapHas(FontOfLook(look), codepoints[0]);
}

void TextPainter::DrawString(std::string_view text, double x, double y) {
  Look look;
  look.Family = TextFont;
  look.Size = TextSize;
  look.Bold = Bold;
  look.Colour = ForeColor;
  Draw(text, x, y, look);
}

void TextPainter::Draw(std::string_view text, double x, double y, const Look& look) {
  if (text.empty() || look.Size < 1 || target_.IsNull() || !Finite(x, y, look)) return;
  const QFont& font = FontFor(look);
  const QFontMetricsF metrics(font);
  const Arrangement a = Arrange(ToQString(text), x, y, look, font, metrics);
  // Only the part on the picture is drawn, so that no size or position a scenario gives can
  // make the work or the memory grow beyond the picture's.
  QRectF bounds(0, 0, target_.Width(), target_.Height());
  if (!Clip.Empty()) bounds &= QRectF(Clip.Left, Clip.Top, Clip.Right - Clip.Left, Clip.Bottom - Clip.Top);
  const QRectF onPicture =
      a.place.mapRect(GlyphBox(metrics, a.left, a.advance, look.Size)) & bounds;
  if (onPicture.isEmpty()) return;
  const QRect area = onPicture.toAlignedRect() & bounds.toRect();
  if (area.isEmpty()) return;
  NoteInk(area);
  const QImage image = Rasterise(a.text, font, a.left, a.place, area, look.Colour);
  if (!image.isNull()) Blend(image, area);
}

void TextPainter::NoteInk(const QRect& area) {
  const int right = area.left() + area.width();
  const int bottom = area.top() + area.height();
  if (Ink.Empty()) {
    Ink = {area.left(), area.top(), right, bottom};
    return;
  }
  Ink.Left = std::min(Ink.Left, area.left());
  Ink.Top = std::min(Ink.Top, area.top());
  Ink.Right = std::max(Ink.Right, right);
  Ink.Bottom = std::max(Ink.Bottom, bottom);
}

// `area` lies inside the picture (Draw clips it so).
void TextPainter::Blend(const QImage& image, const QRect& area) {
  QImage& target = *target_.image_;
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    auto* out = reinterpret_cast<uint32_t*>(target.scanLine(area.top() + y)) + area.left();
    // The glyphs are the source at full coverage: the vector form gives the same pixels.
    for (int x = OverRowUniformWide(row, 255, out, width); x < width; ++x) {
      if (row[x] != 0) out[x] = Over(row[x], out[x]);
    }
  }
}

}  // namespace platform
