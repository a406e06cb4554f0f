/*
 * Searches, rewrites and formats texts without keeping any state between calls. Results are new
 * strings, numbers or, for trimming and splitting, views that live only as long as the caller's
 * text. FormatDate hands each byte of its pattern to AppendCode, which either appends that part of
 * the date or reports that the byte is plain text to copy. The day and month names come from
 * tables read through Named, which turns an index outside the table into an empty text.
 */
#include "lib/StringLib.h"

#include <cstdio>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "lib/Utf8.h"

namespace StringLib {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string Pad2(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// The index counts from 1, hence the - 1; the range check keeps 0 or count + 1 from reading
// outside the table.
std::string Named(int index, int count, const char* const* names) {
  return index >= 1 && index <= count ? names[index - 1] : "";
}

// Cuts to the last two digits without padding: 2005 gives "05", but year 5 gives "5".
std::string YearShort(int year) {
  const std::string y = std::to_string(year);
  return y.size() > 2 ? y.substr(y.size() - 2) : y;
}

// Pads on the left with zeros: 794 gives "0794". A longer year is kept whole.
std::string Year4(int year) {
  const std::string y = std::to_string(year);
  return std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
}

int Hour12(int hour) { return hour > 12 ? hour - 12 : hour; }

// One pattern code: what it writes for the date, or nothing when `code` is no code.
bool AppendCode(std::string& out, char code, const platform::Date& d) {
  switch (code) {
    case 'y': out += YearShort(d.Year); break;
    case 'Y': out += Year4(d.Year); break;
    case 'n': out += std::to_string(d.Month); break;
    case 'm': out += Pad2(d.Month); break;
    // A month out of range gives "", on which substr from 0 is still valid and adds nothing.
    case 'M': out += MonthEn(d.Month).substr(0, 3); break;
    case 'F': out += MonthEn(d.Month); break;
    case 'f': out += MonthJa(d.Month); break;
    case 'j': out += std::to_string(d.Day); break;
    case 'd': out += Pad2(d.Day); break;
    case 'z': out += std::to_string(d.DayOfYear); break;
    // The date counts days from 1, this code from 0: Sunday writes 0 and Saturday 6.
    case 'w': out += std::to_string(d.DayOfWeek - 1); break;
    case 'D': out += DayOfWeekEn(d.DayOfWeek).substr(0, 3); break;
    case 'l': out += DayOfWeekEn(d.DayOfWeek); break;
    case 'k': out += DayOfWeekJa(d.DayOfWeek); break;
    case 'K': out += DayOfWeekJa(d.DayOfWeek) + "曜日"; break;
    case 'g': out += std::to_string(Hour12(d.Hour)); break;
    case 'h': out += Pad2(Hour12(d.Hour)); break;
    case 'G': out += std::to_string(d.Hour); break;
    case 'H': out += Pad2(d.Hour); break;
    case 'i': out += Pad2(d.Minute); break;
    case 's': out += Pad2(d.Second); break;
    case 'a': out += d.Hour > 12 ? "pm" : "am"; break;
    case 'A': out += d.Hour > 12 ? "PM" : "AM"; break;
    default: return false;
  }
  return true;
}

}  // namespace

std::string StrReplace(std::string_view s, std::string_view find, std::string_view repl) {
  // An empty find would match at p without moving it on, so the loop below would never end.
  if (s.empty() || find.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t p = 0;
  // The search resumes behind the whole match, so matches never overlap: "aaa" with "aa" replaced
  // by "b" gives "ba".
  for (size_t hit; (hit = s.find(find, p)) != std::string_view::npos; p = hit + find.size()) {
    out.append(s.substr(p, hit - p));
    out.append(repl);
  }
  out.append(s.substr(p));
  return out;
}

std::string StrZenkaku(std::string_view c) {
  if (c.size() != 1) return std::string(c);
  const auto b = uint8_t(c[0]);
  if (b == '\\') return "￥";
  if (b == '/' || b < 33 || b > 126) return std::string(c);
  std::string out;
  // ASCII and the full-width forms run in the same order, so one offset serves them all: "A" is
  // 0x41 and becomes U+FF21.
  Utf8::Append(out, char32_t(b) + 0xFEE0);
  return out;
}

std::string StrZenkakuAll(std::string_view s) {
  std::string out;
  // Three bytes per input byte is the most that can be needed, as each full-width form takes three
  // in UTF-8.
  out.reserve(s.size() * 3);
  for (size_t i = 0; i < s.size();) {
    const std::string_view c = Utf8::CharAt(s, i);
    out += StrZenkaku(c);
    // CharAt returns at least one byte while i is inside the text, so the loop moves on even over
    // stray bytes.
    i += c.size();
  }
  return out;
}

std::string StrCJKNumber(std::string_view s) {
  static constexpr std::array<const char*, 10> kKanji = {"〇", "一", "二", "三", "四",
                                                         "五", "六", "七", "八", "九"};
  for (int digit = 0; digit < 10; ++digit) {
    // A full-width digit is several bytes in UTF-8, so it is compared as an encoded text, not as a
    // char.
    std::string fullWidth;
    Utf8::Append(fullWidth, U'０' + char32_t(digit));
    if ((s.size() == 1 && s[0] == char('0' + digit)) || s == fullWidth) return kKanji[digit];
  }
  return std::string(s);
}

int32_t StrAscB(std::string_view s, int64_t position) {
  if (position < 1 || position > int64_t(s.size())) return 0;
  // Through uint8_t, so that bytes above 127 do not come out negative where char is signed.
  return uint8_t(s[size_t(position - 1)]);
}

int32_t StrSumFromTop(std::string_view s) {
  uint32_t sum = 0;
  // Unsigned arithmetic makes the wrapping well defined. "ab" gives 0 x 97 + 1 x 98 = 98, while
  // StrSumFromEnd gives 97 for it.
  for (size_t i = 0; i < s.size(); ++i) sum += uint32_t(i) * uint8_t(s[i]);
  return int32_t(sum);
}

int32_t StrSumFromEnd(std::string_view s) {
  uint32_t sum = 0;
  for (size_t i = 0; i < s.size(); ++i) sum += uint32_t(i) * uint8_t(s[s.size() - 1 - i]);
  return int32_t(sum);
}

std::string FormatDate(const platform::Date& date, std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    // There is no escape, so a letter that is a code cannot be written literally. "Y-m-d" for 5
    // March 2024 gives "2024-03-05".
    if (!AppendCode(out, c, date)) out += c;
  }
  return out;
}

std::string DayOfWeekEn(int day) {
  static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
  return Named(day, 7, kNames);
}

std::string DayOfWeekJa(int day) {
  static constexpr const char* kNames[] = {"日", "月", "火", "水", "木", "金", "土"};
  return Named(day, 7, kNames);
}

std::string MonthEn(int month) {
  static constexpr const char* kNames[] = {"January", "February", "March",     "April",
                                           "May",     "June",     "July",      "August",
                                           "September", "October", "November", "December"};
  return Named(month, 12, kNames);
}

std::string MonthJa(int month) {
  static constexpr const char* kNames[] = {"睦月", "如月", "弥生",   "卯月", "皐月",   "水無月",
                                           "文月", "葉月", "長月", "神無月", "霜月", "師走"};
  return Named(month, 12, kNames);
}

std::string FormatVers(int32_t v) {
  // Widened to 64 bits first, since the magnitude of the lowest 32-bit value does not fit in 32.
  // The sign is written apart because -5 / 100 is 0 and would lose it: -5 gives "-0.05".
  const long long magnitude = std::llabs(int64_t(v));
  char text[24];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", v < 0 ? "-" : "", magnitude / 100,
                magnitude % 100);
  return text;
}

std::string_view TrimBlanksEnd(std::string_view s) {
  const size_t last = s.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

std::string_view TrimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? std::string_view() : TrimBlanksEnd(s.substr(first));
}

std::vector<std::string_view> SplitFields(std::string_view s, char separator) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t end; (end = s.find(separator, start)) != std::string_view::npos; start = end + 1) {
    fields.push_back(s.substr(start, end - start));
  }
  // The rest after the last separator is a piece too, even when empty: "a,,b" gives "a", "" and
  // "b", and "a," gives "a" and "".
  fields.push_back(s.substr(start));
  return fields;
}

std::string StrInt(int64_t v) { return std::to_string(v); }

int32_t ValInt(std::string_view s) {
  size_t i = s.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  const bool negative = s[i] == '-';
  // Only one sign is taken, so "+-5" gives 0. A text that ends after its sign also gives 0, as the
  // loop then reads nothing.
  if (s[i] == '-' || s[i] == '+') ++i;
  int64_t v = 0;
  // One above the largest int32_t: 2147483648, the magnitude of the smallest one.
  constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Capping at every digit keeps v * 10 far inside 64 bits, however many digits follow.
    v = std::min(v * 10 + (s[i] - '0'), kLimit);
  }
  // A negative number may use the full limit, down to -2147483648; a positive one stops one lower,
  // at 2147483647, so the cast below loses nothing.
  v = negative ? -v : std::min(v, kLimit - 1);
  return int32_t(v);
}

}  // namespace StringLib
