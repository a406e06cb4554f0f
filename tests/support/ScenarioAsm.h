#pragma once

// A small assembler for compiled scenarios, so that every interpreter test states its records
// in readable form: opcodes by value, operands built from tokens with the same width rules
// that the code generator follows.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/EncodingLib.h"
#include "lib/KernelLib.h"
#include "vm/ScenBank.h"

namespace asmb {

// A tag followed by a value in the narrowest of three widths: base for 0-127, base + 1 for
// 128-32767 (16-bit), base + 3 for everything else (32-bit), little-endian.
inline std::string Tagged(uint8_t base, int32_t v) {
  std::string out(1, char(base));
  int width = 4;
  if (v >= 0 && v <= 127) {
    width = 1;
  } else if (v >= 128 && v <= 32767) {
    width = 2;
    out[0] = char(base + 1);
  } else {
    out[0] = char(base + 3);
  }
  for (int i = 0; i < width; ++i) out += char(uint32_t(v) >> (8 * i));
  return out;
}

// Operand forms.
inline std::string RawInt(int32_t v) { return Tagged(0x80, v); }

inline std::string BaseHundred(int32_t v) {
  MemoryBlock b = KernelLib::Alloc(5);
  EncodingLib::EnInt(b, 0, v);
  return std::string(b.Bytes());
}

// An expression operand: the payload's base-100 length, then the scrambled payload.
inline std::string Expr(std::string_view payload) {
  return BaseHundred(int32_t(payload.size())) + EncodingLib::EnStr(payload);
}

inline std::string SignedBaseHundred(int32_t v) {
  std::string out(1, v < 0 ? '\0' : '\1');
  out += BaseHundred(v < 0 ? -v : v);
  return out;
}

// Tokens of an expression payload, in postfix order.
inline std::string Int(int32_t v) { return Tagged(0x80, v); }

inline std::string Text(std::string_view s) {
  const size_t n = s.size();
  // The tag tells how many length bytes follow: one, two or four.
  const size_t width = n < 256 ? 1 : n < 65536 ? 2 : 4;
  std::string out(1, char(width == 1 ? 0x88 : width == 2 ? 0x89 : 0x8B));
  for (size_t i = 0; i < width; ++i) out.push_back(char(n >> (8 * i)));
  out.append(s);
  return out;
}

inline std::string LocalInt(int32_t index) { return Tagged(0x90, index); }
inline std::string GlobalInt(int32_t index) { return Tagged(0x94, index); }
inline std::string LocalText(int32_t index) { return Tagged(0x98, index); }
inline std::string GlobalText(int32_t index) { return Tagged(0x9C, index); }
inline std::string System(uint16_t code) { return {char(0x1F), char(code), char(code >> 8)}; }
inline std::string Op(char op) { return std::string(1, op); }

// Inline message text: one text literal holding an unscrambled inner token stream.
inline std::string Inline(std::string_view inner) { return Expr(Text(inner)); }

// An integer, boolean or colour expression operand holding one number.
inline std::string Num(int32_t v) { return Expr(Int(v)); }
// An expression operand whose evaluation fails (1 / 0): decoding it ends the run.
inline std::string DivideByZero() { return Expr(Int(1) + Int(0) + Op('/')); }

// A run of records with their index and anchors, ready to become a bank.
class Program {
 public:
  // Appends one record: the opcode little-endian (sub byte first), then the operand.
  Program& Rec(uint16_t opcode, std::string_view operand = {}) {
    offsets_.push_back(uint32_t(data_.size()));
    data_ += char(opcode & 0xFF);
    data_ += char(opcode >> 8);
    data_ += operand;
    return *this;
  }

  // Names the next record with an anchor key ("file@name").
  Program& Anchor(const std::string& key) {
    anchors_.emplace_back(key, int32_t(offsets_.size()));
    return *this;
  }

  int32_t Count() const { return int32_t(offsets_.size()); }
  const std::string& Data() const { return data_; }

  void Into(ScenBank& bank) const {
    bank.Clear();
    bank.Dat = MemoryBlock::FromBytes(data_);
    bank.Idx = KernelLib::Alloc(int64_t(offsets_.size() * 4));
    for (size_t i = 0; i < offsets_.size(); ++i) bank.Idx.SetUInt32(i * 4, offsets_[i]);
    for (const auto& [key, line] : anchors_) bank.Anc[key] = line;
  }

 private:
  std::string data_;
  std::vector<uint32_t> offsets_;
  std::vector<std::pair<std::string, int32_t>> anchors_;
};

}  // namespace asmb
