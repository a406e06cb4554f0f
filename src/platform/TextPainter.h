#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/FontProbe.h"
#include "platform/Picture.h"

class QFont;
class QImage;
class QRect;

namespace platform {

// Draws text onto a picture as the graphics of the framework the games were made for did:
// plain text in the painter's current font, size, bold flag and pen colour, and text shapes
// that bring their own font, size, fill colour, offsets and rotation. Sizes are pixels (a point
// is a pixel on the 72-dpi screens the games were made for). A family that is not installed
// draws in the fallback face (DrawnFamily), as it is measured for the layout. Text is blended
// over the picture through its anti-aliased coverage; nothing outside the picture is touched
// and its mask is left alone.
class TextPainter {
 public:
  // How one call draws its text.
  struct Look {
    std::string Family;
    int Size = 0;  // pixels; below 1 nothing is drawn
    bool Bold = false;
    Color Colour;
    // Turns the text about its drawing point (the point plus the offsets), in radians,
    // clockwise on the screen.
    double Rotation = 0;
    double OffsetX = 0;  // pixels, to the right
    double OffsetY = 0;  // pixels, downwards
    // false: the point is the left end of the baseline (plain text); true: the middle of the
    // baseline, as the framework's text shapes stand on their point.
    bool Centred = false;
    // true: the point is on the bottom of the text's em box (below the baseline by the font's
    // descent) instead of on the baseline, so that the whole box stands above the point as a
    // character stands in its cell. It turns with the text.
    bool OnBoxBottom = false;
  };

  // The picture must outlive the painter.
  explicit TextPainter(Picture& target);
  virtual ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // The current settings for plain text; the drawing routines of the screen set them and
  // leave them so, as the framework's graphics kept theirs.
  std::string TextFont{kFallbackFamily};
  int TextSize = 12;
  bool Bold = false;
  Color ForeColor;

  // Plain text in the current settings, the left end of its baseline at (x, y).
  void DrawString(std::string_view text, double x, double y);
  // The text (UTF-8, one character or a run) at (x, y) as `look` says. The one place where
  // pixels change, so that a test can see what would be drawn by overriding it.
  virtual void Draw(std::string_view text, double x, double y, const Look& look);

  // Whether the font that `look` chooses has a glyph of its own for the one character (UTF-8),
  // whatever other installed fonts could stand in for it.
  static bool FontHas(const Look& look, std::string_view character);

  // Lets go of the fonts kept from earlier calls: the next calls find theirs afresh.
  void ForgetFonts();
  // How many fonts are kept from earlier calls.
  size_t KeptFonts() const { return fonts_.size(); }

  // The smallest rectangle of the picture holding every pixel that Draw may have changed since
  // the painter was made or Ink was last cleared; empty when nothing was drawn. The same calls
  // on a picture of the same size change pixels only there.
  struct InkArea {
    int Left = 0;
    int Top = 0;
    int Right = 0;  // past the last column
    int Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
  };
  InkArea Ink;
  // Where Draw may change pixels, in the picture's coordinates; empty (the default) leaves the
  // whole picture open. Text that crosses its edge is cut there.
  InkArea Clip;

 private:
  // Fonts of recent calls, kept for the next ones: finding a font costs far more than drawing
  // a glyph, and text is drawn character by character in few fonts and sizes (a base and its
  // ruby alternate).
  struct CachedFont {
    std::string family;
    int size = 0;
    bool bold = false;
    std::unique_ptr<QFont> font;
  };
  static constexpr size_t kCachedFonts = 8;
  const QFont& FontFor(const Look& look);
  // Lays the rasterised glyphs over the picture's `area`, which lies inside it.
  void Blend(const QImage& image, const QRect& area);
  // Widens Ink over the area.
  void NoteInk(const QRect& area);

  Picture& target_;
  std::vector<CachedFont> fonts_;  // the most recently used last
};

}  // namespace platform
