#include <array>
#include <span>

#include "codegen/CplCmd.h"
#include "codegen/RecordTable.h"
#include "compiler/LexerCmd.h"

// The message windows (body and name), the way messages appear, the default text settings and
// the click-wait cursor. Each member is a fixed row of at most two records; the members of
// the three classes with styled text that are not in their table are style attributes.
namespace {

using namespace Opcodes;

constexpr std::string_view kBadMember = "文法エラー（ドット以降）";

// Style records are the group's base plus the style code.
constexpr int32_t kBodyStyle = 0xA100;
constexpr int32_t kNameStyle = 0xA200;
constexpr int32_t kDefaultStyle = 0xA700;

// What an attribute compiles into. Bare writes no operand and ignores the attributes;
// NoAttribute writes none and refuses an attribute, so that a mistyped line is reported.
enum class Operand { Bare, NoAttribute, Picture, Int, Bool, Colour, Text };

struct Record {
  uint16_t op;
  Operand operand;
  int32_t atr = 0;  // the attribute index the operand is compiled from
};

// A member word and its records in order; a member with no record compiles to nothing.
struct Member {
  std::string_view word;
  std::array<Record, 2> records;
  size_t count;
};

constexpr Member One(std::string_view word, Record r) { return {word, {r, {}}, 1}; }
constexpr Member Two(std::string_view word, Record a, Record b) { return {word, {a, b}, 2}; }
constexpr Member Nothing(std::string_view word) { return {word, {}, 0}; }

constexpr Member kBody[] = {
    Nothing("new"),
    Two("load", {kBodyFrame, Operand::Picture}, {kBodyRebuild, Operand::Bare}),
    Two("img", {kBodyFrame, Operand::Picture}, {kBodyRebuild, Operand::Bare}),
    Two("pos", {kBodyLeft, Operand::Int, 0}, {kBodyTop, Operand::Int, 1}),
    Two("icon.pos", {kFaceLeft, Operand::Int, 0}, {kFaceTop, Operand::Int, 1}),
    Two("face.pos", {kFaceLeft, Operand::Int, 0}, {kFaceTop, Operand::Int, 1}),
    One("icon.transparent", {kFaceTransparent, Operand::Bool}),
    One("face.transparent", {kFaceTransparent, Operand::Bool}),
    One("icon.clear", {kFaceClear, Operand::NoAttribute}),
    One("face.clear", {kFaceClear, Operand::NoAttribute}),
    One("icon.nil", {kFaceNil, Operand::NoAttribute}),
    One("face.nil", {kFaceNil, Operand::NoAttribute}),
};

constexpr Member kName[] = {
    Nothing("new"),
    Two("load", {kNameFrame, Operand::Picture}, {kNameRebuild, Operand::Bare}),
    Two("img", {kNameFrame, Operand::Picture}, {kNameRebuild, Operand::Bare}),
    Two("pos", {kNameLeft, Operand::Int, 0}, {kNameTop, Operand::Int, 1}),
};

// The time record goes first: the transition reads its time when the effect is set.
constexpr Member kMes[] = {
    Two("showeffect", {kMesShowTime, Operand::Int, 1}, {kMesShowEffect, Operand::Int, 0}),
    Two("hideeffect", {kMesHideTime, Operand::Int, 1}, {kMesHideEffect, Operand::Int, 0}),
    One("autonamemode", {kAutoNameMode, Operand::Int}),
    One("autoindent", {kAutoIndent, Operand::Bool}),
    // The speaker's name travels in the text register S, which the colour record keys by.
    Two("linecolor", {kEvalS, Operand::Text, 0}, {kSpeakerColor, Operand::Colour, 1}),
};

constexpr Member kText[] = {
    One("disabledcolor", {kDisabledItemColor, Operand::Colour}),
    One("backlogcolor", {kBacklogColor, Operand::Colour}),
    One("backlogshadow", {kBacklogShadow, Operand::Colour}),
};

// The cursor's picture is the class without member.
constexpr Member kCursor[] = {
    One("", {kCursorImage, Operand::Picture}),
    Nothing("new"),
    One("loop", {kCursorFrames, Operand::Int}),
    One("frame", {kCursorInterval, Operand::Int}),
    One("place", {kCursorPlace, Operand::Int}),
};

const Member* Find(std::span<const Member> table, std::string_view word) {
  for (const Member& m : table) {
    if (m.word == word) return &m;
  }
  return nullptr;
}

std::string Term(CplCmd& gen, const Record& r, const LexerCmd& lx) {
  const std::string atr = lx.Atr(r.atr);
  switch (r.operand) {
    case Operand::Bare: return gen.tNil("");
    case Operand::NoAttribute: return gen.tNil(atr);
    case Operand::Picture: return gen.tItm(atr, gen.Exts().Img);
    case Operand::Int: return gen.tInt(atr);
    case Operand::Bool: return gen.tBol(atr);
    case Operand::Colour: return gen.tCol(atr);
    case Operand::Text: return gen.tStr(atr);
  }
  return gen.tNil("");
}

std::string Compile(CplCmd& gen, const Member& m, const LexerCmd& lx) {
  return recordtable::Write(gen, std::span(m.records).first(m.count),
                            [&gen, &lx](const Record& r) { return Term(gen, r, lx); });
}

std::string BadMember(std::string_view statement) {
  return std::string(kBadMember).append(statement);
}

}  // namespace

std::string CplCmd::mMsBody(const LexerCmd& lx, std::string_view statement) {
  if (const Member* m = Find(kBody, lx.Mtd)) return Compile(*this, *m, lx);
  return EntryCSS(kBodyStyle, lx, statement);
}

std::string CplCmd::mMsHead(const LexerCmd& lx, std::string_view statement) {
  if (const Member* m = Find(kName, lx.Mtd)) return Compile(*this, *m, lx);
  return EntryCSS(kNameStyle, lx, statement);
}

std::string CplCmd::mMsCurs(const LexerCmd& lx, std::string_view statement) {
  if (const Member* m = Find(kCursor, lx.Mtd)) return Compile(*this, *m, lx);
  return BadMember(statement);
}

std::string CplCmd::mMes(const LexerCmd& lx, std::string_view statement) {
  if (const Member* m = Find(kMes, lx.Mtd)) return Compile(*this, *m, lx);
  return BadMember(statement);
}

std::string CplCmd::mVmText(const LexerCmd& lx, std::string statement) {
  if (const Member* m = Find(kText, lx.Mtd)) return Compile(*this, *m, lx);
  return EntryCSS(kDefaultStyle, lx, statement);
}
