#include "compiler/v2Bridge.h"

#include "lib/StringLib.h"

namespace v2Bridge {

namespace {

// The byte that separates fields, or none (-1) when the separator cannot match a whole byte
// of UTF-8 text: every byte of a multi-byte character is 0x80 or above.
int SeparatorByte(std::string_view separator) {
  const auto first = uint8_t(separator.front());
  return first < 0x80 ? first : -1;
}

}  // namespace

std::string CplNthField(std::string_view text, std::string_view separator, int64_t n) {
  if (text.empty() || separator.empty()) return std::string(text);
  if (n < 1) return "";
  const int cut = SeparatorByte(separator);
  size_t start = 0;
  for (int64_t field = 1; field < n; ++field) {
    const size_t next = cut < 0 ? std::string_view::npos : text.find(char(cut), start);
    if (next == std::string_view::npos) return "";
    start = next + 1;
  }
  const size_t end = cut < 0 ? std::string_view::npos : text.find(char(cut), start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string CplSplit(std::string_view text, std::string_view separator, int64_t part) {
  // A match of complete UTF-8 characters always starts on a character boundary, so finding
  // the bytes finds the characters.
  const size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
  if (part == 1) return std::string(text.substr(0, at));
  if (part == 2 && at != std::string_view::npos) {
    return std::string(text.substr(at + separator.size()));
  }
  return "";
}

std::string Word(std::string_view text) {
  std::string word(StringLib::TrimBlanks(text));
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return word;
}

}  // namespace v2Bridge
