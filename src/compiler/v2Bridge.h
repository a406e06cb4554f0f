#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Cutting command attributes into fields, and the trimming and case folding that every word
// table of the command language applies before its exact byte comparisons.
namespace v2Bridge {

// Field n (1-based) of the text cut at every byte equal to the separator's first byte; fields
// are not trimmed and two separators in a row give an empty field. The whole text when the
// text or the separator is empty; "" when n is below 1 or beyond the last field. A separator
// whose first character is not ASCII never matches, so the text is then its only field.
std::string CplNthField(std::string_view text, std::string_view separator, int64_t n);

// For part 1, the text before the first occurrence of the whole separator, or the whole text
// when it does not occur; for part 2, the text after that occurrence, or "" when it does not
// occur; for any other part "". An empty separator occurs nowhere.
std::string CplSplit(std::string_view text, std::string_view separator, int64_t part);

// The trimmed text with A-Z lower-cased: the form in which command words, members and
// keywords are compared. Bytes of multi-byte characters are never changed.
std::string Word(std::string_view text);

}  // namespace v2Bridge
