#pragma once

// The record-table runner of the command generators whose members are short, fixed rows of
// records: a row is written record by record, the first restarting the unit and each later
// one only after the one before it was written, so the first error ends the member. Each
// generator keeps its own tables and says how one of its records compiles its operand.
// Internal to the generators in this folder.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "codegen/CplCmd.h"

class LexerCmd;

namespace recordtable {

// Writes the records in order with write(record, restart), restart being true for the first
// record alone. Returns "" or the first error; the records written before it stay, since the
// compile job drops the whole unit anyway.
template <typename Records, typename WriteOne>
std::string Run(const Records& records, WriteOne&& write) {
  bool restart = true;
  for (const auto& record : records) {
    const std::string error = write(record, restart);
    if (!error.empty()) return error;
    restart = false;
  }
  return "";
}

// Run with each record written as one record of its opcode and the operand that
// term(record) compiles; a record's term is compiled only once the record is reached.
template <typename Records, typename TermOf>
std::string Write(CplCmd& gen, const Records& records, TermOf&& term) {
  return Run(records, [&gen, &term](const auto& record, bool restart) {
    return gen.Block(record.op, term(record), restart);
  });
}

// A fixed-size row's records up to its first unused slot, the one of opcode 0.
template <typename Row>
auto UpToEnd(const Row& row) {
  const std::span records(row);
  const auto end = std::find_if(records.begin(), records.end(),
                                [](const auto& record) { return record.op == 0; });
  return records.first(size_t(end - records.begin()));
}

// ---- the plain row: an operand kind applied to an attribute or a fixed text ----

// Nil refuses an attribute; Raw reads the attribute as a decimal number at compile time;
// Anchor is a jump target with the scenario extension.
enum class Term { Nil, Int, Bol, Str, Raw, Anchor };
// Where the operand text comes from: an attribute by position, the whole attribute text
// (names may hold commas), or a text fixed by the row itself.
enum class Arg { First, Second, Third, All, Fixed };

struct Rec {
  // A constructor rather than an aggregate, so that table rows may leave out the defaults.
  constexpr Rec(uint16_t op = 0, Term term = Term::Nil, Arg arg = Arg::First,
                std::string_view fixed = {})
      : op(op), term(term), arg(arg), fixed(fixed) {}
  uint16_t op;  // 0 ends a row
  Term term;
  Arg arg;
  std::string_view fixed;
};

// A member (or command word) and its records; the slots after its last record stay unused.
template <size_t N>
struct Row {
  std::string_view name;
  std::array<Rec, N> recs;
};

// The records of a row up to its first of opcode 0, each operand compiled from the line.
std::string Emit(CplCmd& gen, const LexerCmd& lx, std::span<const Rec> row);

}  // namespace recordtable
