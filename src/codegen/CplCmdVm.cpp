#include "codegen/CplCmd.h"

#include <array>
#include <span>

#include "compiler/LexerCmd.h"

// The commands that pause the scenario, jump, name the player and set up saving. Each member
// is a short, fixed list of records, so every class is a table of members and one runner
// writes any of them.

namespace {

constexpr std::string_view kBadMember = "文法エラー（ドット以降）";

enum class Term { Int, Bol, Str, Anchor };
// Where a record's operand text comes from: an attribute, the whole attribute text (names
// may hold commas), or a text fixed by the member itself.
enum class Arg { First, Second, All, Fixed };

struct Rec {
  // A constructor rather than an aggregate, so that table rows may leave out the defaults.
  constexpr Rec(uint16_t op = 0, Term term = Term::Int, Arg arg = Arg::First,
                std::string_view fixed = {})
      : op(op), term(term), arg(arg), fixed(fixed) {}
  uint16_t op;  // 0 ends a member's list
  Term term;
  Arg arg;
  std::string_view fixed;
};

struct Member {
  std::string_view name;
  std::array<Rec, 2> recs;
};

using namespace Opcodes;

constexpr Member kWaitMembers[] = {
    {"", {{{kWait, Term::Int}}}},
    // These wait on something fixed; an attribute written after them means nothing. A click
    // wait of its own shows no cursor: the cursor belongs to the waits of message lines.
    {"click", {{{kWaitClick, Term::Bol, Arg::Fixed, "0"}}}},
    {"bgm", {{{kWaitTrack, Term::Int, Arg::Fixed, "0"}}}},
    {"se", {{{kWaitTrack, Term::Int, Arg::Fixed, "1"}}}},
    {"snd", {{{kWaitTrack, Term::Int, Arg::Fixed, "2"}}}},
    {"scroll", {{{kWaitScroll, Term::Int}}}},
    {"animation", {{{kWaitAnimation, Term::Int}}}},
    {"anim", {{{kWaitAnimation, Term::Int}}}},
    {"timer", {{{kWaitTimer, Term::Int}}}},
};

constexpr Member kJumpMembers[] = {
    {"", {{{kJump, Term::Anchor}}}},
    {"click", {{{kClickJump, Term::Anchor}}}},
};
// "jmp.click" without a target switches the click jump off.
constexpr Member kClickJumpOff = {"click", {{{kClickJumpEnabled, Term::Bol, Arg::Fixed, "0"}}}};

constexpr Member kPlayerMembers[] = {
    {"namereplace", {{{kNameReplace, Term::Bol}}}},
    {"defaultlastname", {{{kDefaultLastName, Term::Str, Arg::All}}}},
    {"defaultfirstname", {{{kDefaultFirstName, Term::Str, Arg::All}}}},
    {"lastname", {{{kLastName, Term::Str, Arg::All}}}},
    {"firstname", {{{kFirstName, Term::Str, Arg::All}}}},
};

constexpr Member kSaveMembers[] = {
    {"", {{{kSaveComment, Term::Str}}}},
    {"auto", {{{kSaveCommentAuto, Term::Bol}}}},
    {"length", {{{kSaveCommentLength, Term::Int}}}},
    {"withmes", {{{kThumbWithMessage, Term::Bol}}}},
    {"size", {{{kThumbWidth, Term::Int}, {kThumbHeight, Term::Int, Arg::Second}}}},
};

constexpr Member kLoadBufferMembers[] = {
    {"", {{{kLoadBuffer, Term::Str}}}},
    {"date.format", {{{kLoadBufferDateFormat, Term::Str}}}},
    {"date.jpnumber", {{{kLoadBufferKanjiDate, Term::Bol}}}},
};

std::string ArgText(const LexerCmd& lx, const Rec& rec) {
  switch (rec.arg) {
    case Arg::First: return lx.Atr(0);
    case Arg::Second: return lx.Atr(1);
    case Arg::All: return lx.AtrAll;
    case Arg::Fixed: break;
  }
  return std::string(rec.fixed);
}

std::string Operand(CplCmd& gen, const LexerCmd& lx, const Rec& rec) {
  const std::string text = ArgText(lx, rec);
  switch (rec.term) {
    case Term::Int: return gen.tInt(text);
    case Term::Bol: return gen.tBol(text);
    case Term::Str: return gen.tStr(text);
    case Term::Anchor: break;
  }
  return gen.tAnc(text, gen.Exts().Txt);
}

// The member's records, the first restarting the unit; the first error ends the member.
std::string Emit(CplCmd& gen, const LexerCmd& lx, const Member& member) {
  bool first = true;
  for (const Rec& rec : member.recs) {
    if (rec.op == 0) break;
    const std::string error = gen.Block(rec.op, Operand(gen, lx, rec), first);
    if (!error.empty()) return error;
    first = false;
  }
  return "";
}

std::string Compile(CplCmd& gen, const LexerCmd& lx, std::string_view statement,
                    std::span<const Member> members) {
  for (const Member& member : members) {
    if (member.name == lx.Mtd) return Emit(gen, lx, member);
  }
  return std::string(kBadMember).append(statement);
}

}  // namespace

std::string CplCmd::mVmWait(const LexerCmd& lx, std::string_view statement) {
  return Compile(*this, lx, statement, kWaitMembers);
}

std::string CplCmd::mVmJmp(const LexerCmd& lx, std::string_view statement) {
  if (lx.Mtd == kClickJumpOff.name && lx.Atr(0).empty()) return Emit(*this, lx, kClickJumpOff);
  return Compile(*this, lx, statement, kJumpMembers);
}

std::string CplCmd::mVmPlyr(const LexerCmd& lx, std::string_view statement) {
  return Compile(*this, lx, statement, kPlayerMembers);
}

// "save", "savetext" and "savethumb" are one class.
std::string CplCmd::mVmSave(const LexerCmd& lx, std::string_view statement) {
  return Compile(*this, lx, statement, kSaveMembers);
}

std::string CplCmd::mVmSvLB(const LexerCmd& lx, std::string_view statement) {
  return Compile(*this, lx, statement, kLoadBufferMembers);
}
