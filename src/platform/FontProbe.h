#pragma once

#include <memory>
#include <string>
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

  // The ascent in pixels of the named font at the size; an unknown name measures the fallback
  // font that would draw it.
  int Ascent(const std::string& font, int size) const;

 private:
  explicit FontProbe(std::unique_ptr<QImage> picture);
  std::unique_ptr<QImage> picture_;
};

// The families of the installed fonts, in UTF-8, in the platform's order.
std::vector<std::string> InstalledFontFamilies();

}  // namespace platform
