#include <algorithm>
#include <cstdint>
#include <limits>

#include "codegen/CplCmd.h"
#include "lib/StringLib.h"
#include "lib/Utf8.h"
#include "vm/OperandTags.h"

// The message text encoder: displayable text (message lines, names, captions, layer text)
// becomes one text literal whose bytes are a token stream of text runs, formatting words and
// variable slots. Nothing is evaluated here; the text reader substitutes the variables each
// time the text is shown, so the stream refers to them by slot.

namespace {

// The three characters that open and close a span: a variable reference or a command.
constexpr std::string_view kSpanChars = "%$&";

// The words the text reader knows for going back to the style's size and colour.
constexpr std::string_view kStyleSize = "&t";
constexpr std::string_view kStyleColour = "&d";

int TextHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The leading hexadecimal digits as a number, saturating at the largest 32-bit value so that
// a long run of digits never wraps into a negative colour.
int64_t LeadingHex(std::string_view digits) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  int64_t v = 0;
  for (char c : digits) {
    const int d = TextHexDigit(c);
    if (d < 0) break;
    v = std::min(v * 16 + d, kMax);
  }
  return v;
}

// A colour value as the reader wants it: a decimal RGB number. Colour names first become
// their "#RRGGBB" literal; any "#" literal is turned into decimal.
std::string ColourValue(std::string_view value) {
  const std::string constant = CodeRPN::pIntConst(value);
  const std::string_view literal = constant.empty() ? value : std::string_view(constant);
  if (!literal.starts_with('#')) return std::string(literal);
  return StringLib::StrInt(LeadingHex(literal.substr(1)));
}

// The word the reader receives for an "&" token. Only the size and colour words are rewritten
// (with their empty forms meaning "back to the style"); the key is the token's first two
// bytes, compared exactly.
std::string CommandWord(std::string_view token) {
  const std::string_view key = token.substr(0, 2);
  const std::string value = CplCmd::iToken(token);
  if (key == "&s") return value.empty() ? std::string(kStyleSize) : "&s=" + value;
  if (key == "&c") return value.empty() ? std::string(kStyleColour) : "&c=" + ColourValue(value);
  return std::string(token);
}

uint8_t VariableTag(char sigil, bool global) {
  if (sigil == '%') return global ? OperandTags::kGlobalInt : OperandTags::kLocalInt;
  return global ? OperandTags::kGlobalStr : OperandTags::kLocalStr;
}

// Appends one token's encoding to the stream; "" or the registry's error for a variable name
// it refuses, which is reported rather than encoded as a slot that does not exist.
std::string EncodeToken(const std::string& token, VariantSink* variants, std::string& stream) {
  const char kind = token[0];
  if (kind == '%' || kind == '$') {
    const bool global = token.size() > 1 && token[1] == '!';
    std::string error;
    const int32_t slot = AppendVariant(variants, global, token, error);
    if (!error.empty()) return error;
    stream += CodeRPN::BlockInt(VariableTag(kind, global), slot);
  } else {
    stream += CodeRPN::BlockStr(OperandTags::kStr, kind == '&' ? CommandWord(token) : token);
  }
  return "";
}

}  // namespace

void CplCmd::tTxtTokenizer(std::string_view text, std::vector<std::string>& tokens) {
  std::string current;
  bool open[3] = {false, false, false};  // one switch per span character, in kSpanChars order
  for (size_t at = 0; at < text.size();) {
    const std::string_view ch = Utf8::CharAt(text, at);
    const bool first = at == 0;
    at += ch.size();
    const size_t span = ch.size() == 1 ? kSpanChars.find(ch[0]) : std::string_view::npos;
    if (span != std::string_view::npos) {
      // The switches are independent: a closing character only ends what was collected.
      if (!current.empty()) tokens.push_back(current);
      current = open[span] ? std::string() : std::string(ch);
      open[span] = !open[span];
    } else if (!(first && ch == "_")) {
      // A leading "_" is the line's escape character, not text.
      current += ch;
    }
  }
  if (!current.empty()) tokens.push_back(current);
}

std::string CplCmd::tTxt(std::string_view text) {
  std::vector<std::string> tokens;
  tTxtTokenizer(text, tokens);
  std::string stream;
  for (const std::string& token : tokens) {
    const std::string error = EncodeToken(token, Variants, stream);
    if (!error.empty()) return error;
  }
  TypeCode = CodeRPN::BlockStr(OperandTags::kStr, stream);
  xWrap();
  return "";
}
