/*
 * Maps a class word to its numeric class code by a linear search of one constant table, which
 * Words also exposes whole. Synonyms are simply further entries with the same code.
 */
#include "compiler/CodeClass.h"

#include <array>

#include "lib/StringLib.h"

namespace {

using ClassWord = CodeClass::ClassWord;

// Searched in this order; the first match decides.
constexpr std::array<ClassWord, 38> kClassWords{{
    {"layer", 0x80},        {"ly", 0x80},           {"draw", 0x90},
    {"bgm", 0x70},          {"snd", 0x72},          {"se", 0x71},
    {"shake", 0x98},        {"flash", 0x99},        {"layers", 0x88},
    {"ls", 0x88},           {"animation", 0x8A},    {"anim", 0x8A},
    {"scroll", 0x8B},       {"jmp", 0x30},          {"go", 0x30},
    {"sell", 0x3A},         {"selectline", 0x3A},   {"selline", 0x3A},
    {"selb", 0x3B},         {"selectbutton", 0x3B}, {"b", 0x3B},
    {"wait", 0x20},         {"mesbody", 0xA0},      {"meshead", 0xA1},
    {"mes", 0xA8},          {"cursor", 0xB0},       {"text", 0xAA},
    {"txt", 0xAA},          {"save", 0x18},         {"savetext", 0x18},
    {"savethumb", 0x18},    {"loadbuffer", 0x1A},   {"window", 0xE0},
    {"menu", 0xE1},         {"game", 0xF0},         {"format", 0xF1},
    {"define", 0xF2},       {"player", 0xF8},
}};

}  // namespace

std::span<const CodeClass::ClassWord> CodeClass::Words() { return kClassWords; }

// Whole words are compared, so "layers" passes the earlier "layer" entry and yields 0x88.
int32_t CodeClass::Main(std::string_view word) const {
  for (const ClassWord& entry : kClassWords) {
    if (StringLib::StrCmp(word, entry.word)) return entry.code;
  }
  // No entry carries code 0, so this result cannot be confused with a class.
  return 0;
}
