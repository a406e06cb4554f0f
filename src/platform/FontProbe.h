#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace platform {

// A 1 x 1 32-bit scratch picture that measures text with the same fonts and renderer that
// draw it. Sizes are in pixels, as points are on the 72-dpi screens the games were made for.
class FontProbe {
 public:
  // None when the picture cannot be made.
  static std::unique_ptr<FontProbe> Create();
  ~FontProbe();

  // The ascent in pixels of the named font at the size; a family that is not installed
  // measures kFallbackFamily, which draws it.
  int Ascent(const std::string& font, int size) const;

 private:
  explicit FontProbe(std::unique_ptr<QImage> picture);
  std::unique_ptr<QImage> picture_;
};

// The families of the installed fonts, in UTF-8, in the platform's order.
std::vector<std::string> InstalledFontFamilies();

// The face that stands in for every family that is not installed: a Japanese Gothic face that
// every machine of ours has, so that Japanese text never comes out as empty boxes, and a
// missing family (the games' own default among them) is measured and drawn the same way
// wherever text is laid out, drawn or offered.
inline constexpr std::string_view kFallbackFamily = "IPAGothic";
// The family that draws text asked of `family`: itself when installed, else kFallbackFamily.
std::string DrawnFamily(std::string_view family);

}  // namespace platform
