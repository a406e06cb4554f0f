#include "vm/ScenBank.h"

#include "lib/EncodingLib.h"
#include "vm/Opcodes.h"

namespace {

constexpr size_t kNumberSize = 5;
constexpr int32_t kOperandAt = 2;  // an operand follows the 16-bit opcode

// FNV-1a over bytes, its 32 bits folded into 16 as the high half XOR the low half.
class Fnv {
 public:
  void Add(uint8_t byte) { hash_ = (hash_ ^ byte) * 16777619u; }
  void Add(std::string_view bytes) {
    for (const char byte : bytes) Add(uint8_t(byte));
  }
  uint16_t Folded() const { return uint16_t((hash_ >> 16) ^ (hash_ & 0xFFFF)); }

 private:
  uint32_t hash_ = 2166136261u;
};

// Each opcode of instructions [first, end), low byte first.
void AddOpcodes(const ScenBank& bank, int32_t first, int32_t end, Fnv& fnv) {
  for (int32_t i = first; i < end; ++i) {
    const uint16_t op = bank.Opcode(i);
    fnv.Add(uint8_t(op & 0xFF));
    fnv.Add(uint8_t(op >> 8));
  }
}

}  // namespace

void ScenBank::Clear() {
  Dat = {};
  Idx = {};
  Anc.clear();
  Posix.clear();
  AncBlock.clear();
  Lines.clear();
}

int32_t ScenBank::LineOf(int32_t i) const {
  // Lines that do not go with the instructions they are asked for tell nothing.
  if (i < 0 || Lines.size() != size_t(Count()) || size_t(i) >= Lines.size()) return 0;
  return Lines[size_t(i)];
}

bool ScenBank::FileSpan(std::string_view file, int32_t& first, int32_t& end) const {
  const auto found = Anc.find(std::string(file) + "@");
  if (found == Anc.end()) return false;
  first = found->second;
  end = FileEnd(first);
  return true;
}

int32_t ScenBank::FileEnd(int32_t first) const {
  int32_t end = Count();
  // Every file opens with an anchor whose key ends in "@"; the nearest one after this
  // file's first instruction opens the next file.
  for (const auto& [key, line] : Anc) {
    if (key.ends_with('@') && line > first && line < end) end = line;
  }
  return end;
}

uint16_t ScenBank::OpDigest(int32_t first, int32_t end) const {
  if (first < 0 || end <= first) return 0;
  Fnv fnv;
  AddOpcodes(*this, first, end, fnv);
  return fnv.Folded();
}

uint16_t ScenBank::WordsDigest(int32_t first, int32_t end, int32_t limit) const {
  if (first < 0 || end <= first) return 0;
  Fnv fnv;
  AddOpcodes(*this, first, end, fnv);
  for (int32_t i = end - 1; i < limit && i < Count(); ++i) {
    if (Opcode(i) != Opcodes::kBodyText) continue;
    // The operand as stored: its text behind its five-byte length, after the opcode.
    fnv.Add(Raw(i, kOperandAt + int32_t(kNumberSize), Long(i, kOperandAt)));
    break;
  }
  return fnv.Folded();
}

int32_t ScenBank::GetDatPtr(int32_t i) const {
  if (i < 0) return 0;
  return Idx.Int32Value(size_t(i) * 4);
}

bool ScenBank::DatPos(int32_t i, int32_t off, size_t& pos) const {
  const int64_t p = int64_t(GetDatPtr(i)) + off;
  if (p < 0) return false;
  pos = size_t(p);
  return true;
}

uint8_t ScenBank::Byte(int32_t i, int32_t off) const {
  size_t pos = 0;
  return DatPos(i, off, pos) ? Dat.UInt8Value(pos) : 0;
}

uint16_t ScenBank::Opcode(int32_t i) const {
  size_t pos = 0;
  if (!DatPos(i, 0, pos)) return 0;
  return uint16_t(Dat.UInt8Value(pos + 1) << 8 | Dat.UInt8Value(pos));
}

int32_t ScenBank::Long(int32_t i, int32_t off) const {
  size_t pos = 0;
  if (!DatPos(i, off, pos) || !Dat.Has(pos, kNumberSize)) return 0;
  return EncodingLib::DeInt(Dat, pos);
}

std::string_view ScenBank::Raw(int32_t i, int32_t off, int32_t len) const {
  size_t pos = 0;
  if (len < 0 || !DatPos(i, off, pos) || !Dat.Has(pos, size_t(len))) return {};
  return Dat.Bytes().substr(pos, size_t(len));
}

std::string ScenBank::Strg(int32_t i, int32_t off, int32_t len) const {
  return EncodingLib::EnStr(Raw(i, off, len));
}
