#include "screen/StrctPosition.h"

#include <string_view>

#include "lib/Int32.h"

namespace {

constexpr std::string_view kLineEnd = "\n";

// Edges move with 32-bit wrap-around, as the scenario's integers do, never overflowing.
int32_t Moved(int32_t edge, int32_t mode, int32_t v) {
  switch (mode) {
    case 1: return Int32::Add(edge, v);
    case 2: return Int32::Sub(edge, v);
    default: return v;
  }
}

// The edge for an alignment code; computed wide so that no size can overflow it.
int32_t Aligned(int32_t code, int32_t edge, int64_t area, int64_t object) {
  switch (code) {
    case 16: return 0;
    case 32: return int32_t((area - object) / 2);
    case 48: return int32_t(area - object);
    case 18: return int32_t(area / 4 - object / 2);
    case 50: return int32_t(area / 4 * 3 - object / 2);
    default: return edge;
  }
}

// The profile's mark of a code; the horizontal and vertical marks differ only in their
// first letter.
std::string Mark(int32_t code, bool vertical) {
  switch (code) {
    case 16: return vertical ? "T" : "L";
    case 32: return "C";
    case 48: return vertical ? "B" : "R";
    case 18: return vertical ? "TC" : "LC";
    case 50: return vertical ? "BC" : "RC";
    default: return "--";
  }
}

std::string Line(std::string_view name, int32_t edge, int32_t code, bool vertical) {
  std::string line(name);
  line += " = " + std::to_string(edge) + " (Align = " + Mark(code, vertical) + ")";
  line += kLineEnd;
  return line;
}

}  // namespace

void StrctPosition::Reset() { *this = StrctPosition(); }

std::string StrctPosition::Profile() const {
  return Line("Left", Left, Align, false) + Line("Top", Top, vAlign, true);
}

void StrctPosition::SetLeft(int32_t mode, int32_t v) {
  Left = Moved(Left, mode, v);
  Align = 0;
}

void StrctPosition::SetTop(int32_t mode, int32_t v) {
  Top = Moved(Top, mode, v);
  vAlign = 0;
}

void StrctPosition::ResolveAlign(int32_t aw, int32_t ah, int32_t ow, int32_t oh) {
  Left = Aligned(Align, Left, aw, ow);
  Top = Aligned(vAlign, Top, ah, oh);
}
