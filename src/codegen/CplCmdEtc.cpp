#include "codegen/CplCmd.h"

#include "codegen/RecordTable.h"
#include "compiler/LexerCmd.h"

// The command words without a class of their own. The interpreter sends every word that no
// other generator took here, so a misspelt command ends in this file's error. Only the word
// counts: a member written after it is ignored.

namespace {

constexpr std::string_view kBadWord = "文法エラー";

using namespace Opcodes;
using recordtable::Arg;
using recordtable::Term;

// Each command word and its records.
constexpr recordtable::Row<4> kCommands[] = {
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

}  // namespace

std::string CplCmd::mEtc(const LexerCmd& lx, std::string_view statement) {
  for (const auto& command : kCommands) {
    if (command.name == lx.Cls) return recordtable::Emit(*this, lx, command.recs);
  }
  return std::string(kBadWord).append(statement);
}
