#include <cmath>
#include <string>

#include "lib/StringLib.h"

namespace StringLib {

std::string StrGrouped(double v) {
  if (!std::isfinite(v)) return "0";
  const double rounded = std::round(v);
  // Past the 64-bit range the figure is only kept at its bound.
  const double bound = 9.2e18;
  const auto whole = int64_t(std::fmax(std::fmin(rounded, bound), -bound));
  const std::string digits = std::to_string(whole < 0 ? -whole : whole);
  std::string out = whole < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace StringLib
