#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/Color.h"
#include "platform/FolderItem.h"

class QImage;

namespace platform {

class OvalRows;
class TextPainter;

// A decoded picture in 32-bit premultiplied ARGB, the form the screen composes with. A
// default-made picture is null: what the openers give when a file is not a picture they read.
// The image itself stays inside the platform layer; the rest of the program sees only this.
//
// A picture may carry a grey mask of its own size: 0 (black) opaque, 255 (white) transparent,
// a level g letting what lies underneath show through in the proportion g / 255. Opacity is
// 0 (opaque) to 255 (invisible) and is folded into the mask: a level g becomes
// g + (255 - g) * opacity / 255, rounded to the nearest integer, so that opacity 0 keeps the
// mask and 255 makes everything transparent. A picture without mask draws as if its mask
// were black. Every drawing operation clips to both pictures and reads nothing outside them.
class Picture {
 public:
  Picture();
  ~Picture();
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;

  // The picture in the file, its format told by its contents and its name's extension.
  static Picture Open(const FolderItem& file);
  // The picture encoded in these bytes, its format told by the contents alone.
  static Picture Load(std::string_view bytes);
  // The picture encoded in these bytes, read as Open reads a file whose name has this
  // extension (without the dot; "" for none): the same picture without a file.
  static Picture Load(std::string_view bytes, std::string_view extension);

  // A width by height picture of one opaque colour without mask; null when a side is below 1
  // or the memory cannot be had.
  static Picture Create(int width, int height, Color colour);

  bool IsNull() const;
  int Width() const;
  int Height() const;

  // What the picture holds now: every change of its pixels or its mask gives it a new key,
  // and two pictures with equal keys hold the same pixels and mask. Lets a painter that keeps
  // what it drew know that nobody else has drawn over it since (PictureKey.cpp).
  struct ContentKey {
    int64_t Pixels = 0;
    int64_t Mask = 0;
    friend bool operator==(const ContentKey&, const ContentKey&) = default;
  };
  ContentKey Key() const;

  // The pixel as premultiplied 0xAARRGGBB; 0 outside the picture.
  uint32_t Pixel(int x, int y) const;
  // Ignored outside the picture. A colour channel above the alpha is lowered to it, so that
  // the pixels always stay validly premultiplied and blending can never carry between channels.
  void SetPixel(int x, int y, uint32_t argb);

  bool HasMask() const;
  // Whether every pixel is opaque and there is no mask: drawn anywhere, the picture shows
  // exactly its own pixels.
  bool IsOpaque() const;
  // The mask's grey level at the pixel; 0 (opaque) without mask or outside the picture.
  int MaskAt(int x, int y) const;
  // The mask becomes the grey levels of `mask` (its luminance, exact for grey pixels) with the
  // opacity folded in. Where `mask` does not cover this picture the level is 255. A null
  // mask with opacity 0 removes the mask; with another opacity it gives the uniform level
  // `opacity`. The levels are copied: `mask` may be let go afterwards.
  void SetMask(const Picture& mask, int opacity = 0);

  // A new picture of the part of the w by h block at (x, y) that lies inside this one, with
  // the same part of the mask; null when nothing of the block lies inside.
  Picture Copy(int x, int y, int w, int h) const;
  // Whether the w by h block at (x, y), cut as Copy cuts it, still holds exactly the pixels of
  // `part` (a Copy of it made earlier), masks aside: false once anything else was drawn there.
  // A block wholly outside holds only a null part. Compared in place, without a copy.
  bool Holds(int x, int y, int w, int h, const Picture& part) const;
  // A smoothly scaled copy w by h, mask included; null when a side is below 1.
  Picture Scaled(int w, int h) const;
  // A copy reduced to w by h, each pixel the mean of the block of pixels it stands for (a box
  // filter, one pass over the picture); where that does not serve (a larger size, a mask, very
  // large blocks) the smoothly scaled copy. Null when a side is below 1.
  Picture Reduced(int w, int h) const;

  // Paints the part of the w by h block at (x, y) that lies inside the picture with an opaque
  // colour; the mask is not changed.
  void FillRect(int x, int y, int w, int h, Color colour);
  // The picture becomes what Create(Width(), Height(), colour) gives, in its own memory when
  // it holds that alone: no new picture is made, and no page of it is touched for the first time.
  void Refill(Color colour);
  // Copies the w by h block at (sx, sy) of `source` to (dx, dy), replacing the pixels and
  // ignoring the source's mask.
  void Put(const Picture& source, int dx, int dy, int w, int h, int sx, int sy);
  // Draws the same block over this picture through the source's alpha and its mask with the
  // opacity folded in. With a level g (after folding) and an opaque source pixel s over d,
  // each channel becomes round(s * (255 - g) / 255) + round(d * g / 255).
  void Draw(const Picture& source, int dx, int dy, int w, int h, int sx, int sy, int opacity = 0);
  // Mixes `over` into this picture from (0, 0), ignoring masks: level 256 leaves this picture
  // as it is, 0 replaces it by `over`, and each channel becomes
  // (over * (256 - level) + this * level + 128) / 256 in integers. Levels outside 0..256 are
  // taken as the nearer end.
  void Fade(const Picture& over, int level);

  // -- Raw pixels for the movie reader and writer: rows of 32-bit 0xAARRGGBB words. --
  // A picture holding a copy of the rows; null when a side is below 1.
  static Picture FromArgb32(int width, int height, const uint8_t* rows, int stride);
  // The first row of the pixels and the distance between rows in bytes; none when null.
  const uint8_t* Bits() const;
  uint8_t* Bits();
  int BytesPerLine() const;

  // -- Painting without antialiasing (PicturePaint.cpp): a pixel belongs to a shape when its
  // centre lies inside it, so that the same shape always covers the same pixels. Shapes are
  // clipped to the picture; the mask is not changed. The Put forms copy the shape's pixels
  // from the same place of `source` (ignoring its mask) instead of painting a colour. --

  // Fills the oval inscribed in the w by h box at (x, y); nothing when a side is below 1.
  void FillOval(int x, int y, int w, int h, Color colour);
  void PutOval(const Picture& source, int x, int y, int w, int h);
  // The one-pixel outline of that oval: the pixels of the filled oval that touch a pixel
  // outside it on one of their four sides.
  void FrameOval(int x, int y, int w, int h, Color colour);
  // The outline's pixels mixed from `source` over this picture by a grey level: 0 takes the
  // source, 255 keeps this picture; each channel (s * (255 - level) + d * level + 127) / 255.
  void MixFrameOval(const Picture& source, int x, int y, int w, int h, int level);
  // The same four for an oval whose rows were worked out once for several pictures; rows
  // below the height it was made for are not painted.
  void FillOval(const OvalRows& oval, Color colour);
  void PutOval(const Picture& source, const OvalRows& oval);
  void FrameOval(const OvalRows& oval, Color colour);
  void MixFrameOval(const Picture& source, const OvalRows& oval, int level);
  // A soft-edged disc: for i = 0 .. greys.size() - 1 the outline of the oval boxed
  // (x + i, y + i, d - 2i, d - 2i) is painted on `mask` in the grey greys[i] and mixed here
  // from `source` by that grey (as FrameOval and MixFrameOval), then the oval of the next i is
  // filled black on `mask` and copied here from `source` (as FillOval and PutOval). The same
  // as those calls one after another, done row by row: each row of the three pictures is
  // touched once, not once per ring, and the rings' pixels are mixed together. Places and
  // sizes are taken as 32-bit, as for the other shapes.
  void MixRings(Picture& mask, const Picture& source, int64_t x, int64_t y, int64_t d,
                std::span<const int> greys);
  // Fills the polygon through the points (xy[0], xy[1]), (xy[2], xy[3]), ... by the even-odd
  // rule; a trailing odd coordinate is ignored.
  void FillPolygon(std::span<const int> xy, Color colour);
  void PutPolygon(const Picture& source, std::span<const int> xy);
  // A copy w by h scaled without smoothing, each pixel the nearest of the source; null when a
  // side is below 1. The mask is not carried.
  Picture ScaledSharp(int w, int h) const;
  // Copies the whole source, scaled without smoothing to w by h, to (dx, dy), replacing the
  // pixels and ignoring the source's mask.
  void PutScaled(const Picture& source, int dx, int dy, int w, int h);
  // Copies the listed pixels (indexes row by row, y * width + x) of `source`, a picture of
  // this one's size; nothing for another size, and indexes outside are skipped.
  void PutPixels(const Picture& source, std::span<const uint32_t> indexes);
  // This picture becomes `base` with `over` mixed in at a level, as Put of `base` and then
  // Fade of `over` would make it, in one pass; masks are ignored.
  void FadeFrom(const Picture& base, const Picture& over, int level);

 private:
  // The game window copies the screen straight from the image.
  friend class GameWindow;
  // The text painter blends its glyphs straight into the rows.
  friend class TextPainter;

  explicit Picture(const QImage& image);

  // None for a null picture, so that making and moving null pictures allocates nothing.
  std::unique_ptr<QImage> image_;
  // The grey levels, one byte a pixel; none when the picture has no mask.
  std::unique_ptr<QImage> mask_;
};

// The picture plug-in's five operations, in our own implementation over Picture. Sizes of 0 or
// less make no picture; blocks are clipped to both pictures.

// A Width by Height picture of the colour Col; null when it cannot be made.
Picture NewVKPicture(int Width, int Height, Color Col);
// Copies the W by H block at (X2, Y2) of Source to (X1, Y1) of Target, ignoring Source's mask.
void PutVKPicture(Picture& Target, const Picture& Source, int X1, int Y1, int W, int H, int X2,
                  int Y2);
// The same block drawn through Source's mask.
void DrawVKPicture(Picture& Target, const Picture& Source, int X1, int Y1, int W, int H, int X2,
                   int Y2);
// Mask (a grey picture of Target's size) becomes Target's mask; Target keeps a copy.
void SetMaskVKPicture(Picture& Target, const Picture& Mask);
// Mixes Obj over Target at (0, 0): Opacity 0 shows Obj alone, 256 leaves Target unchanged.
void FadeVKPicture(Picture& Target, const Picture& Obj, int Opacity);

}  // namespace platform
