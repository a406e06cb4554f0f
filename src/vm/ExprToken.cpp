#include "vm/ExprToken.h"

#include "vm/Identifier.h"
#include "vm/OperandTags.h"

namespace {

using Kind = ExprToken::Kind;

// Reads the fields of a payload from a moving position; every read checks that its bytes
// are there. Numbers are little-endian.
class Cursor {
 public:
  explicit Cursor(std::string_view payload) : bytes_(payload) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  uint8_t Byte() { return uint8_t(bytes_[pos_++]); }

  // A value of the width that the tag's low bits give: +0 one unsigned byte, +1 two signed
  // bytes, +3 four signed bytes. False when the bytes run past the end or the width is none.
  bool Number(uint8_t widthCode, int64_t& out) {
    const size_t width = widthCode == 0 ? 1 : widthCode == 1 ? 2 : widthCode == 3 ? 4 : 0;
    uint32_t v = 0;
    if (width == 0 || !Unsigned(width, v)) return false;
    out = width == 1 ? int64_t(v) : width == 2 ? int64_t(int16_t(v)) : int64_t(int32_t(v));
    return true;
  }

  // A text literal's length (one unsigned byte, two unsigned bytes or four signed bytes)
  // and bytes.
  bool Literal(uint8_t tag, std::string& out) {
    int64_t n = 0;
    if (tag == OperandTags::kStr + OperandTags::kWide16) {
      uint32_t v = 0;
      if (!Unsigned(2, v)) return false;
      n = v;
    } else if (!Number(tag & 3, n)) {
      return false;
    }
    if (n < 0 || uint64_t(n) > bytes_.size() - pos_) return false;
    out.assign(bytes_.substr(pos_, size_t(n)));
    pos_ += size_t(n);
    return true;
  }

 private:
  bool Unsigned(size_t width, uint32_t& v) {
    if (width > bytes_.size() - pos_) return false;
    for (size_t i = 0; i < width; ++i) v |= uint32_t(uint8_t(bytes_[pos_ + i])) << (8 * i);
    pos_ += width;
    return true;
  }

  std::string_view bytes_;
  size_t pos_ = 0;
};

// The kind of a variable tag: its bits 2 and 3 choose the variable's store and type.
Kind VariableKind(uint8_t tag) {
  static constexpr Kind kKinds[] = {Kind::LocalInt, Kind::GlobalInt, Kind::LocalText,
                                    Kind::GlobalText};
  return kKinds[(tag >> 2) & 3];
}

}  // namespace

std::vector<ExprToken> ExprToken::Parse(std::string_view payload) {
  std::vector<ExprToken> tokens;
  Parse(payload, tokens);
  return tokens;
}

void ExprToken::Parse(std::string_view payload, std::vector<ExprToken>& tokens) {
  tokens.clear();
  Cursor in(payload);
  while (!in.AtEnd()) {
    const uint8_t tag = in.Byte();
    ExprToken t;
    int64_t v = 0;
    if (Identifier::IsOperator(tag)) {
      t = {Kind::Operator, 0, std::string(1, char(tag))};
    } else if (tag == OperandTags::kFunction) {
      if (!in.Number(1, v)) break;
      t = {Kind::System, int32_t(uint16_t(v)), {}};
    } else if (OperandTags::Is(tag, OperandTags::kInt)) {
      if (!in.Number(tag & 3, v)) break;
      t = {Kind::Integer, int32_t(v), {}};
    } else if (OperandTags::Is(tag, OperandTags::kStr)) {
      if (!in.Literal(tag, t.Text)) break;
      if (t.Text.empty()) continue;
      t.kind = Kind::Text;
    } else if (OperandTags::IsVariable(tag)) {
      if (!in.Number(tag & 3, v)) break;
      t = {VariableKind(tag), int32_t(v), {}};
    } else {
      continue;
    }
    tokens.push_back(std::move(t));
  }
}
