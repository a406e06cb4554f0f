#include "codegen/CplCmd.h"

#include <span>

#include "codegen/RecordTable.h"
#include "compiler/LexerCmd.h"

// The commands that pause the scenario, jump, name the player and set up saving. Each member
// is a short, fixed list of records, so every class is a table of members and one runner
// writes any of them.

namespace {

constexpr std::string_view kVmBadMember = "文法エラー（ドット以降）";

using recordtable::Arg;
using recordtable::Term;
using VmMember = recordtable::Row<2>;

using namespace Opcodes;

constexpr VmMember kWaitMembers[] = {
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

constexpr VmMember kJumpMembers[] = {
    {"", {{{kJump, Term::Anchor}}}},
    {"click", {{{kClickJump, Term::Anchor}}}},
};
// "jmp.click" without a target switches the click jump off.
constexpr VmMember kClickJumpOff = {"click", {{{kClickJumpEnabled, Term::Bol, Arg::Fixed, "0"}}}};

constexpr VmMember kPlayerMembers[] = {
    {"namereplace", {{{kNameReplace, Term::Bol}}}},
    {"defaultlastname", {{{kDefaultLastName, Term::Str, Arg::All}}}},
    {"defaultfirstname", {{{kDefaultFirstName, Term::Str, Arg::All}}}},
    {"lastname", {{{kLastName, Term::Str, Arg::All}}}},
    {"firstname", {{{kFirstName, Term::Str, Arg::All}}}},
};

constexpr VmMember kSaveMembers[] = {
    {"", {{{kSaveComment, Term::Str}}}},
    {"auto", {{{kSaveCommentAuto, Term::Bol}}}},
    {"length", {{{kSaveCommentLength, Term::Int}}}},
    {"withmes", {{{kThumbWithMessage, Term::Bol}}}},
    {"size", {{{kThumbWidth, Term::Int}, {kThumbHeight, Term::Int, Arg::Second}}}},
};

constexpr VmMember kLoadBufferMembers[] = {
    {"", {{{kLoadBuffer, Term::Str}}}},
    {"date.format", {{{kLoadBufferDateFormat, Term::Str}}}},
    {"date.jpnumber", {{{kLoadBufferKanjiDate, Term::Bol}}}},
};

std::string CompileVmMember(CplCmd& gen, const LexerCmd& lx, std::string_view statement,
                    std::span<const VmMember> members) {
  for (const VmMember& member : members) {
    if (member.name == lx.Mtd) return recordtable::Emit(gen, lx, member.recs);
  }
  return std::string(kVmBadMember).append(statement);
}

}  // namespace

std::string CplCmd::mVmWait(const LexerCmd& lx, std::string_view statement) {
  return CompileVmMember(*this, lx, statement, kWaitMembers);
}

std::string CplCmd::mVmJmp(const LexerCmd& lx, std::string_view statement) {
  if (lx.Mtd == kClickJumpOff.name && lx.Atr(0).empty()) {
    return recordtable::Emit(*this, lx, kClickJumpOff.recs);
  }
  return CompileVmMember(*this, lx, statement, kJumpMembers);
}

std::string CplCmd::mVmPlyr(const LexerCmd& lx, std::string_view statement) {
  return CompileVmMember(*this, lx, statement, kPlayerMembers);
}

// "save", "savetext" and "savethumb" are one class.
std::string CplCmd::mVmSave(const LexerCmd& lx, std::string_view statement) {
  return CompileVmMember(*this, lx, statement, kSaveMembers);
}

std::string CplCmd::mVmSvLB(const LexerCmd& lx, std::string_view statement) {
  return CompileVmMember(*this, lx, statement, kLoadBufferMembers);
}
