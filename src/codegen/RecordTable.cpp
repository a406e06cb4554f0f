/*
 * Turns one table row into bytecode: Emit cuts the row at its first opcode 0, and Write then has
 * Operand compile each record's text just before that record is written.
 */
#include "codegen/RecordTable.h"

#include "compiler/LexerCmd.h"
#include "lib/StringLib.h"

namespace recordtable {

namespace {

std::string ArgText(const LexerCmd& lx, const Rec& rec) {
  switch (rec.arg) {
    case Arg::First: return lx.Atr(0);
    case Arg::Second: return lx.Atr(1);
    case Arg::Third: return lx.Atr(2);
    case Arg::All: return lx.AtrAll;
    // A fixed text ignores the line: "wait.se" compiles "1" whatever attribute follows it.
    case Arg::Fixed: break;
  }
  return std::string(rec.fixed);
}

std::string Operand(CplCmd& gen, const LexerCmd& lx, const Rec& rec) {
  const std::string text = ArgText(lx, rec);
  switch (rec.term) {
    case Term::Nil: return gen.tNil(text);
    case Term::Int: return gen.tInt(text);
    case Term::Bol: return gen.tBol(text);
    case Term::Str: return gen.tStr(text);
    case Term::Anchor: return gen.tAnc(text, gen.Exts().Txt);
    // Raw bypasses the expression compiler, so a variable name is not looked up here.
    case Term::Raw: break;
  }
  // "12.7" is 12; a missing or non-numeric attribute is 0.
  return gen.tRawInt(StringLib::ValInt(text));
}

}  // namespace

std::string Emit(CplCmd& gen, const LexerCmd& lx, std::span<const Rec> row) {
  return Write(gen, UpToEnd(row), [&gen, &lx](const Rec& rec) { return Operand(gen, lx, rec); });
}

}  // namespace recordtable
