#include "files/PrVMSetting.h"

#include <string_view>

#include "lib/TextEncodingLib.h"
#include "lib/Utf8.h"
#include "ui/WinName.h"

namespace {

// ASCII white space, and the ideographic space that a Japanese input method types for the
// space bar: neither belongs at the ends of a name.
constexpr std::string_view kIdeographicSpace = "\u3000";
constexpr std::string_view kAsciiBlanks = " \t\r\n\v\f";

size_t LeadingBlank(std::string_view text) {
  if (text.starts_with(kIdeographicSpace)) return kIdeographicSpace.size();
  return !text.empty() && kAsciiBlanks.find(text.front()) != std::string_view::npos ? 1 : 0;
}

size_t TrailingBlank(std::string_view text) {
  if (text.ends_with(kIdeographicSpace)) return kIdeographicSpace.size();
  return !text.empty() && kAsciiBlanks.find(text.back()) != std::string_view::npos ? 1 : 0;
}

std::string_view Trim(std::string_view text) {
  while (const size_t n = LeadingBlank(text)) text.remove_prefix(n);
  while (const size_t n = TrailingBlank(text)) text.remove_suffix(n);
  return text;
}

// The first `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, int32_t count) {
  size_t at = 0;
  for (int32_t n = 0; n < count && at < text.size(); ++n) {
    at += Utf8::CharLength(uint8_t(text[at]));
  }
  return text.substr(0, at);
}

}  // namespace

void PrVMSetting::ShowInputWin(const std::string& prompt, int32_t maxLen,
                               const std::string& defaultText) {
  WinName window;
  window.Init(prompt, maxLen, defaultText);
  window.ShowModal();
  const std::string typed = TextEncodingLib::TecCnvUTF8(window.Text(), TextEncoding::UTF8);
  const std::string_view answer = Trim(typed);
  Inputed = std::string(maxLen > 0 ? FirstCharacters(answer, maxLen) : answer);
  window.Close();
}
