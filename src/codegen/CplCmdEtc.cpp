#include "codegen/CplCmd.h"

#include <array>

#include "compiler/LexerCmd.h"
#include "lib/StringLib.h"

// The command words without a class of their own. The interpreter sends every word that no
// other generator took here, so a misspelt command ends in this file's error. Only the word
// counts: a member written after it is ignored.

namespace {

constexpr std::string_view kBadWord = "文法エラー";

// Nil refuses a first attribute; Raw reads the attribute as a decimal number at compile time.
enum class Term { Nil, Int, Bol, Str, Raw };
// Attributes by position, or a text fixed by the command itself.
enum class Arg { First, Second, Third, Fixed };

struct Rec {
  // A constructor rather than an aggregate, so that table rows may leave out the defaults.
  constexpr Rec(uint16_t op = 0, Term term = Term::Nil, Arg arg = Arg::First,
                std::string_view fixed = {})
      : op(op), term(term), arg(arg), fixed(fixed) {}
  uint16_t op;  // 0 ends a command's list
  Term term;
  Arg arg;
  std::string_view fixed;
};

struct Command {
  std::string_view word;
  std::array<Rec, 4> recs;
};

using namespace Opcodes;

constexpr Command kCommands[] = {
    {"end", {{{kQuit}}}},
    {"rem", {{{kNop}}}},
    {"dialogfileend", {{{kDialogFileEnd}}}},
    {"rnd", {{{kRandomRange, Term::Int}}}},
    {"timerreset", {{{kTimerReset}}}},
    {"savelocal", {{{kSaveLocal, Term::Str}}}},
    {"loadlocal", {{{kLoadLocal, Term::Str}}}},
    // The dialog reads its prompt from S and its length from A; the short wait lets the
    // screen settle before the dialog takes the focus.
    {"dialog",
     {{{kEvalS, Term::Str},
       {kLoadA, Term::Raw, Arg::Second},
       {kWait, Term::Int, Arg::Fixed, "2"},
       {kInputDialog, Term::Str, Arg::Third}}}},
    {"voicesync", {{{kLipSync, Term::Bol}}}},
    {"lipsync", {{{kLipSync, Term::Bol}}}},
    {"layercombine", {{{kLayersCombine}}}},
};

std::string ArgText(const LexerCmd& lx, const Rec& rec) {
  switch (rec.arg) {
    case Arg::First: return lx.Atr(0);
    case Arg::Second: return lx.Atr(1);
    case Arg::Third: return lx.Atr(2);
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
    case Term::Raw: break;
  }
  // "12.7" is 12; a missing or non-numeric attribute is 0.
  return gen.tRawInt(StringLib::ValInt(text));
}

// The command's records, the first restarting the unit; the first error ends the command.
std::string Emit(CplCmd& gen, const LexerCmd& lx, const Command& command) {
  bool first = true;
  for (const Rec& rec : command.recs) {
    if (rec.op == 0) break;
    const std::string error = gen.Block(rec.op, Operand(gen, lx, rec), first);
    if (!error.empty()) return error;
    first = false;
  }
  return "";
}

}  // namespace

std::string CplCmd::mEtc(const LexerCmd& lx, std::string_view statement) {
  for (const Command& command : kCommands) {
    if (command.word == lx.Cls) return Emit(*this, lx, command);
  }
  return std::string(kBadWord).append(statement);
}
