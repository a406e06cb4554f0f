#include "screen/VerticalJP.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "lib/Utf8.h"

namespace TextRenderingLib {

namespace {

constexpr std::array<char32_t, 20> kSmallKana = {
    U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ',
    U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ'};
constexpr std::array<char32_t, 4> kCommaStop = {U'、', U'。', U'，', U'．'};
// The long-vowel mark, ellipses, wave dashes (U+301C as decoded Shift_JIS gives it, and the
// full-width tilde) and minus signs (U+2212 as decoded Shift_JIS gives it, and the full-width
// hyphen-minus).
constexpr std::array<char32_t, 7> kTurned270 = {U'ー', U'…', U'‥', U'〜', U'～', U'−', U'－'};
constexpr std::array<char32_t, 2> kTurned90 = {U'；', U'：'};

constexpr std::array<std::pair<char32_t, std::string_view>, 17> kVerticalForms = {{
    {U'—', "︱"}, {U'（', "︵"}, {U'）', "︶"}, {U'｛', "︷"}, {U'｝', "︸"}, {U'〔', "︹"},
    {U'〕', "︺"}, {U'【', "︻"}, {U'】', "︼"}, {U'《', "︽"}, {U'》', "︾"}, {U'〈', "︿"},
    {U'〉', "﹀"}, {U'「', "﹁"}, {U'」', "﹂"}, {U'『', "﹃"}, {U'』', "﹄"},
}};

constexpr double kRotation270 = 4.712389;  // radians, as the original wrote them
constexpr double kRotation90 = 1.570796;

template <size_t N>
bool In(const std::array<char32_t, N>& set, char32_t a) {
  return std::find(set.begin(), set.end(), a) != set.end();
}

// The first code point of a UTF-8 text; 0 for the empty text. A stray or cut-short byte counts
// as itself, which is below U+2000 and so never adjusted.
char32_t FirstCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  const auto lead = uint8_t(s[0]);
  const size_t n = Utf8::CharLength(lead);
  if (n == 1 || s.size() < n) return lead;
  char32_t cp = lead & (0xFF >> (n + 1));
  for (size_t k = 1; k < n; ++k) cp = cp << 6 | (uint8_t(s[k]) & 0x3F);
  return cp;
}

// The nearest whole number, halves away from zero as the platform's rounding does; kept as a
// real number, since the offsets of a shape are real numbers.
double Nearest(double v) { return std::round(v); }

}  // namespace

bool IsSmallKana(std::string_view text) { return In(kSmallKana, FirstCodePoint(text)); }

void tVerticalJP(StyledChar& c) {
  const char32_t a = FirstCodePoint(c.Text);
  const double size = c.TextSize;
  if (a < 0x2000 || (a > 0x3100 && a < 0xFB00)) return;  // kanji and most others
  if (In(kSmallKana, a)) {
    c.IsO2D = true;
    c.X = Nearest(size * 0.6);
    c.Y = -(size * 0.1);  // not made whole: -2.4 at size 24
    return;
  }
  if (a >= 0x3041 && a <= 0x30EE) return;  // the other kana
  if (In(kCommaStop, a)) {
    c.IsO2D = true;
    c.X = Nearest(size * 1.1);
    c.Y = -Nearest(size * 0.5);
    return;
  }
  if (In(kTurned270, a)) {
    c.IsO2D = true;
    c.Rotation = kRotation270;
    c.X = Nearest(size * 0.85);
    c.Y = -Nearest(size * 0.45);
    return;
  }
  if (In(kTurned90, a)) {
    c.IsO2D = true;
    c.Rotation = kRotation90;
    c.X = Nearest(size * 0.1);
    c.Y = -Nearest(size * 0.4);
    return;
  }
  for (const auto& [from, to] : kVerticalForms) {
    if (a == from) {
      c.Text = to;  // drawn as plain text: IsO2D, offsets and rotation stay
      return;
    }
  }
}

}  // namespace TextRenderingLib
