#include "platform/ShiftJis.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

namespace {

// One converter per direction and thread, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; at a byte sequence it cannot take it appends `bad` and skips
  // `skip` bytes of input.
  std::string Run(std::string_view in, std::string_view bad, size_t (*skip)(std::string_view)) {
    std::string out;
    if (!Ok()) return out;
    out.reserve(in.size() * 2);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buffer[4096];
    while (left > 0) {
      char* dst = buffer;
      size_t room = sizeof buffer;
      const size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, size_t(dst - buffer));
      if (r != size_t(-1) || errno == E2BIG) continue;
      out.append(bad);  // EILSEQ or EINVAL: an undecodable or cut-off sequence
      const size_t n = skip(std::string_view(src, left));
      src += n;
      left -= n;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// A lead byte of a double-byte Shift_JIS character takes its trail byte with it, but only a
// byte that can be a trail byte: a newline or blank after a stray lead byte is text of its own.
size_t SkipSjis(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  if (!lead || s.size() < 2) return 1;
  const auto t = static_cast<unsigned char>(s[1]);
  const bool trail = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
  return trail ? 2 : 1;
}

size_t SkipUtf8(std::string_view s) {
  size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return n;
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0;;) {
    const size_t j = s.find(from, i);
    out.append(s.substr(i, j - i));
    if (j == std::string_view::npos) return out;
    out.append(to);
    i = j + from.size();
  }
}

constexpr std::string_view kFullwidthTilde = "\uFF5E", kWaveDash = "\u301C";
constexpr std::string_view kFullwidthMinus = "\uFF0D", kMinusSign = "\u2212";
constexpr std::string_view kHorizontalBar = "\u2015", kEmDash = "\u2014";

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  thread_local Converter decoder("UTF-8", "CP932");
  std::string utf8 = decoder.Run(sjis, "\uFFFD", SkipSjis);
  utf8 = Replace(utf8, kFullwidthTilde, kWaveDash);
  utf8 = Replace(utf8, kHorizontalBar, kEmDash);
  return Replace(utf8, kFullwidthMinus, kMinusSign);
}

std::string Utf8ToSjis(std::string_view utf8) {
  thread_local Converter encoder("CP932", "UTF-8");
  std::string mapped = Replace(utf8, kWaveDash, kFullwidthTilde);
  mapped = Replace(mapped, kMinusSign, kFullwidthMinus);
  mapped = Replace(mapped, kEmDash, kHorizontalBar);
  return encoder.Run(mapped, "?", SkipUtf8);
}

}  // namespace platform
