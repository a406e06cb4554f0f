#include "codegen/CplCmd.h"

#include "lib/EncodingLib.h"

namespace {

// Appends bytes to a buffer; MemoryBlock itself only writes inside its size.
void Append(MemoryBlock& block, std::string_view bytes) {
  const size_t at = block.Size();
  block.Resize(at + bytes.size());
  block.SetString(at, bytes);
}

void AppendOffset(MemoryBlock& table, size_t offset) {
  const size_t at = table.Size();
  table.Resize(at + 4);
  table.SetUInt32(at, uint32_t(offset));
}

// Raises every 32-bit offset of a table by n, so that a unit's records can move behind
// others. Offsets are unsigned 32-bit, as the bank stores them.
void Relocate(MemoryBlock& table, int64_t n) {
  for (size_t at = 0; table.Has(at, 4); at += 4) {
    table.SetUInt32(at, table.UInt32Value(at) + uint32_t(n));
  }
}

}  // namespace

std::string CplCmd::Block(int32_t op, std::string_view err, bool newUnit) {
  if (!err.empty()) return std::string(err);
  PutRecord(op, TypeCode, newUnit);
  return "";
}

void CplCmd::xOldGenerator(int32_t op, std::string_view operand, bool newUnit) {
  PutRecord(op, operand, newUnit);
}

void CplCmd::PutRecord(int32_t op, std::string_view operand, bool newUnit) {
  // A record of nothing would make an empty record; the no-op keeps the index honest.
  if (op == 0 && operand.empty()) op = Opcodes::kNop;
  if (newUnit) xNilGenerated();
  // Appending to an empty unit starts it: the record's offset is then 0.
  AppendOffset(sTbl, sDat.Size());
  if (op != 0) {
    const char opcode[2] = {char(op & 0xFF), char((op >> 8) & 0xFF)};
    Append(sDat, std::string_view(opcode, 2));
  }
  Append(sDat, operand);
}

bool CplCmd::xNotGenerated() const { return !sDat; }

void CplCmd::xNilGenerated() {
  sDat = MemoryBlock();
  sTbl = MemoryBlock();
}

void CplCmd::xAddToGenerated(const MemoryBlock& dat, MemoryBlock idx) {
  Relocate(idx, int64_t(sDat.Size()));
  Append(sDat, dat.Bytes());
  Append(sTbl, idx.Bytes());
}

void CplCmd::xAddDatasizeToIdx(int64_t n) { Relocate(sTbl, n); }

void CplCmd::xWrap() { TypeCode = xOldStr(TypeCode); }

std::string CplCmd::xOldInt(int32_t n) {
  MemoryBlock digits(5);
  EncodingLib::EnInt(digits, 0, n);
  return std::string(digits.Bytes());
}

std::string CplCmd::xOldStr(std::string_view s) {
  return xOldInt(int32_t(s.size())) + EncodingLib::EnStr(s);
}

int32_t CplCmd::AppendVariant(bool global, std::string_view token, std::string& error,
                              bool create) {
  return ::AppendVariant(Variants, global, token, error, create);
}

const FileExtention& CplCmd::Exts() const {
  static const FileExtention kNone;
  return Ext != nullptr ? *Ext : kNone;
}
