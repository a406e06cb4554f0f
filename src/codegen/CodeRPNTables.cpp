#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "codegen/CodeRPN.h"
#include "vm/OperandTags.h"

// The words of the expression language that are not operators, numbers or variables: the
// system functions, which the machine evaluates when the expression runs, and the named
// constants, which stand for a literal. Both are looked up in lower case, first match wins.

namespace {

using Function = CodeRPN::Function;
using Constant = CodeRPN::Constant;

// Codes are the machine's; two spellings of one value share a code.
constexpr std::array<Function, 37> kFunctions{{
    {"&timer", 0x4900},
    {"&rnd", 0x4800},
    {"&loadbuffer.status", 0x1190},
    {"&loadbuffer.iscurrent", 0x1191},
    {"&bgm.position", 0x7000},
    {"&se.position", 0x7010},
    {"&snd.position", 0x7020},
    {"&mov.pan", 0x7800},
    {"&mov.tilt", 0x7801},
    {"&menu.allbutton.visible", 0x11EF},
    {"*system.year", 0x10E0},
    {"*system.month", 0x10E1},
    {"*system.day", 0x10E2},
    {"*system.hour", 0x10E3},
    {"*system.minute", 0x10E4},
    {"*system.second", 0x10E5},
    {"*system.os", 0x10E8},
    {"*vlkr.majorvers", 0x10F0},
    {"*vlkr.minorvers", 0x10F1},
    {"*vlkr.develop", 0x10FF},
    {"&loadbuffer.txt", 0x1890},
    {"&loadbuffer.text", 0x1890},
    {"&loadbuffer.date", 0x1891},
    {"&loadbuffer.shortdate", 0x1892},
    {"&loadbuffer.shorttime", 0x1893},
    {"&dialog", 0x2800},
    {"&bgm.idv1title", 0x70FF},
    {"*playerlastname", 0x4C03},
    {"*player.lastname", 0x4C03},
    {"*playerfirstname", 0x4C04},
    {"*player.firstname", 0x4C04},
    {"*vlkr.vers", 0x10F2},
    // The alignments of a position, resolved along the axis being evaluated.
    {"&l", 0x1030},
    {"&c", 0x1031},
    {"&r", 0x1032},
    {"&lc", 0x1033},
    {"&rc", 0x1034},
}};

// The sixteen colours are those of HTML 4. The vertical alignment words share the horizontal
// functions, since each coordinate is evaluated along its own axis.
constexpr std::array<Constant, 40> kConstants{{
    {"true", "1"},          {"yes", "1"},           {"on", "1"},
    {"false", "0"},         {"no", "0"},            {"off", "0"},
    {"black", "#000000"},   {"green", "#008000"},   {"silver", "#C0C0C0"},
    {"lime", "#00FF00"},    {"gray", "#808080"},    {"olive", "#808000"},
    {"white", "#FFFFFF"},   {"yellow", "#FFFF00"},  {"maroon", "#800000"},
    {"navy", "#000080"},    {"red", "#FF0000"},     {"blue", "#0000FF"},
    {"purple", "#800080"},  {"teal", "#008080"},    {"fuchsia", "#FF00FF"},
    {"aqua", "#00FFFF"},
    {"c", "&c"},            {"center", "&c"},
    {"l", "&l"},            {"left", "&l"},         {"t", "&l"},         {"top", "&l"},
    {"r", "&r"},            {"right", "&r"},        {"b", "&r"},         {"bottom", "&r"},
    {"lc", "&lc"},          {"leftcenter", "&lc"},  {"tc", "&lc"},       {"topcenter", "&lc"},
    {"rc", "&rc"},          {"rightcenter", "&rc"}, {"bc", "&rc"},       {"bottomcenter", "&rc"},
}};

// A-Z lowered, nothing trimmed: a word written with spaces around it is no word of the tables.
std::string Lower(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::span<const CodeRPN::Function> CodeRPN::Functions() { return kFunctions; }

std::span<const CodeRPN::Constant> CodeRPN::Constants() { return kConstants; }

std::string CodeRPN::pFunction(std::string_view word) {
  const std::string key = Lower(word);
  for (const Function& f : kFunctions) {
    if (f.word == key) return {char(OperandTags::kFunction), char(f.code & 0xFF), char(f.code >> 8)};
  }
  return "";
}

std::string CodeRPN::pIntConst(std::string_view word) {
  const std::string key = Lower(word);
  for (const Constant& c : kConstants) {
    if (c.word == key) return std::string(c.literal);
  }
  return "";
}
