#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date.h"

// Text helpers used by every subsystem. Texts are UTF-8; each function says whether it counts
// bytes or characters.
namespace StringLib {

inline bool StrEmpty(std::string_view s) { return s.empty(); }
// Byte-for-byte equality: case-sensitive, no normalisation. All keyword matching uses it.
inline bool StrCmp(std::string_view a, std::string_view b) { return a == b; }
// True when t occurs in s (always for an empty t).
inline bool StrExists(std::string_view s, std::string_view t) {
  return s.find(t) != std::string_view::npos;
}
// Every occurrence of find replaced by repl, scanning left to right over s alone (a
// replacement is never scanned again); s unchanged when s or find is empty.
std::string StrReplace(std::string_view s, std::string_view find, std::string_view repl);
// The full-width form of a one-byte character: "\" gives "￥", "/" stays, bytes 33-126 give
// U+FF01-U+FF5E; anything else (longer texts, space, control bytes) is returned unchanged.
std::string StrZenkaku(std::string_view c);
// StrZenkaku applied to every character.
std::string StrZenkakuAll(std::string_view s);
// The kanji numeral of one digit, ASCII or full-width ("7" and "７" give "七"); any other
// text unchanged.
std::string StrCJKNumber(std::string_view s);
// The text without the ASCII blanks (space, tab, CR, LF, VT, FF) at both ends, or at its end
// only. A full-width space is text, not a blank. The views point into s.
std::string_view TrimBlanks(std::string_view s);
std::string_view TrimBlanksEnd(std::string_view s);
// The pieces of a text between its separator bytes: n separators give n + 1 pieces, so ""
// gives one empty piece. The views point into s.
std::vector<std::string_view> SplitFields(std::string_view s, char separator);
// The byte at a 1-based position, 0-255; 0 outside the text.
int32_t StrAscB(std::string_view s, int64_t position);
// The sum of i x byte[i] (first byte weight 0), 32-bit wrapping.
int32_t StrSumFromTop(std::string_view s);
// The sum of i x byte[n-1-i] (last byte weight 0), 32-bit wrapping.
int32_t StrSumFromEnd(std::string_view s);

// The date written by the pattern's one-letter codes (see the table in StringLib.cpp);
// every other character is copied unchanged.
std::string FormatDate(const platform::Date& date, std::string_view pattern);
// Day 1 is Sunday, 7 Saturday; months 1-12; "" outside the range.
std::string DayOfWeekEn(int day);
std::string DayOfWeekJa(int day);
std::string MonthEn(int month);
std::string MonthJa(int month);

// The integer divided by 100 with two decimals: 309 gives "3.09", 5 gives "0.05".
std::string FormatVers(int32_t v);
// The integer in decimal, "-" only for negative values.
std::string StrInt(int64_t v);
// The leading decimal number of a text (after blanks, with an optional sign), saturating to
// the 32-bit range; 0 when the text starts with no number.
int32_t ValInt(std::string_view s);
// The real number rounded to the nearest integer (halves away from zero), its digits grouped
// by three with commas: 1199.6 gives "1,200", -1234567 gives "-1,234,567" (StringLibNumber.cpp).
std::string StrGrouped(double v);

}  // namespace StringLib
