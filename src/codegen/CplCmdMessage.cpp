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

constexpr std::string_view kMessageBadMember = "文法エラー（ドット以降）";

// Style records are the group's base plus the style code.
constexpr int32_t kBodyStyle = 0xA100;
constexpr int32_t kNameStyle = 0xA200;
constexpr int32_t kDefaultStyle = 0xA700;

// What an attribute compiles into. Bare writes no operand and ignores the attributes;
// NoAttribute writes none and refuses an attribute, so that a mistyped line is reported.
enum class MessageOperand { Bare, NoAttribute, Picture, Int, Bool, Colour, Text };

struct MessageRecord {
  uint16_t op;
  MessageOperand operand;
  int32_t atr = 0;  // the attribute index the operand is compiled from
};

// A member word and its records in order; a member with no record compiles to nothing.
struct MessageMember {
  std::string_view word;
  std::array<MessageRecord, 2> records;
  size_t count;
};

constexpr MessageMember One(std::string_view word, MessageRecord r) { return {word, {r, {}}, 1}; }
constexpr MessageMember Two(std::string_view word, MessageRecord a, MessageRecord b) { return {word, {a, b}, 2}; }
constexpr MessageMember Nothing(std::string_view word) { return {word, {}, 0}; }

constexpr MessageMember kBody[] = {
    Nothing("new"),
    Two("load", {kBodyFrame, MessageOperand::Picture}, {kBodyRebuild, MessageOperand::Bare}),
    Two("img", {kBodyFrame, MessageOperand::Picture}, {kBodyRebuild, MessageOperand::Bare}),
    Two("pos", {kBodyLeft, MessageOperand::Int, 0}, {kBodyTop, MessageOperand::Int, 1}),
    Two("icon.pos", {kFaceLeft, MessageOperand::Int, 0}, {kFaceTop, MessageOperand::Int, 1}),
    Two("face.pos", {kFaceLeft, MessageOperand::Int, 0}, {kFaceTop, MessageOperand::Int, 1}),
    One("icon.transparent", {kFaceTransparent, MessageOperand::Bool}),
    One("face.transparent", {kFaceTransparent, MessageOperand::Bool}),
    One("icon.clear", {kFaceClear, MessageOperand::NoAttribute}),
    One("face.clear", {kFaceClear, MessageOperand::NoAttribute}),
    One("icon.nil", {kFaceNil, MessageOperand::NoAttribute}),
    One("face.nil", {kFaceNil, MessageOperand::NoAttribute}),
};

constexpr MessageMember kName[] = {
    Nothing("new"),
    Two("load", {kNameFrame, MessageOperand::Picture}, {kNameRebuild, MessageOperand::Bare}),
    Two("img", {kNameFrame, MessageOperand::Picture}, {kNameRebuild, MessageOperand::Bare}),
    Two("pos", {kNameLeft, MessageOperand::Int, 0}, {kNameTop, MessageOperand::Int, 1}),
};

// The time record goes first: the transition reads its time when the effect is set.
constexpr MessageMember kMes[] = {
    Two("showeffect", {kMesShowTime, MessageOperand::Int, 1}, {kMesShowEffect, MessageOperand::Int, 0}),
    Two("hideeffect", {kMesHideTime, MessageOperand::Int, 1}, {kMesHideEffect, MessageOperand::Int, 0}),
    One("autonamemode", {kAutoNameMode, MessageOperand::Int}),
    One("autoindent", {kAutoIndent, MessageOperand::Bool}),
    // The speaker's name travels in the text register S, which the colour record keys by.
    Two("linecolor", {kEvalS, MessageOperand::Text, 0}, {kSpeakerColor, MessageOperand::Colour, 1}),
};

constexpr MessageMember kText[] = {
    One("disabledcolor", {kDisabledItemColor, MessageOperand::Colour}),
    One("backlogcolor", {kBacklogColor, MessageOperand::Colour}),
    One("backlogshadow", {kBacklogShadow, MessageOperand::Colour}),
};

// The cursor's picture is the class without member.
constexpr MessageMember kCursor[] = {
    One("", {kCursorImage, MessageOperand::Picture}),
    Nothing("new"),
    One("loop", {kCursorFrames, MessageOperand::Int}),
    One("frame", {kCursorInterval, MessageOperand::Int}),
    One("place", {kCursorPlace, MessageOperand::Int}),
};

const MessageMember* FindMessage(std::span<const MessageMember> table, std::string_view word) {
  for (const MessageMember& m : table) {
    if (m.word == word) return &m;
  }
  return nullptr;
}

std::string MessageTerm(CplCmd& gen, const MessageRecord& r, const LexerCmd& lx) {
  const std::string atr = lx.Atr(r.atr);
  switch (r.operand) {
    case MessageOperand::Bare: return gen.tNil("");
    case MessageOperand::NoAttribute: return gen.tNil(atr);
    case MessageOperand::Picture: return gen.tItm(atr, gen.Exts().Img);
    case MessageOperand::Int: return gen.tInt(atr);
    case MessageOperand::Bool: return gen.tBol(atr);
    case MessageOperand::Colour: return gen.tCol(atr);
    case MessageOperand::Text: return gen.tStr(atr);
  }
  return gen.tNil("");
}

std::string CompileMessage(CplCmd& gen, const MessageMember& m, const LexerCmd& lx) {
  return recordtable::Write(gen, std::span(m.records).first(m.count),
                            [&gen, &lx](const MessageRecord& r) { return MessageTerm(gen, r, lx); });
}

std::string MessageBadMember(std::string_view statement) {
  return std::string(kMessageBadMember).append(statement);
}

}  // namespace

std::string CplCmd::mMsBody(const LexerCmd& lx, std::string_view statement) {
  if (const MessageMember* m = FindMessage(kBody, lx.Mtd)) return CompileMessage(*this, *m, lx);
  return EntryCSS(kBodyStyle, lx, statement);
}

std::string CplCmd::mMsHead(const LexerCmd& lx, std::string_view statement) {
  if (const MessageMember* m = FindMessage(kName, lx.Mtd)) return CompileMessage(*this, *m, lx);
  return EntryCSS(kNameStyle, lx, statement);
}

std::string CplCmd::mMsCurs(const LexerCmd& lx, std::string_view statement) {
  if (const MessageMember* m = FindMessage(kCursor, lx.Mtd)) return CompileMessage(*this, *m, lx);
  return MessageBadMember(statement);
}

std::string CplCmd::mMes(const LexerCmd& lx, std::string_view statement) {
  if (const MessageMember* m = FindMessage(kMes, lx.Mtd)) return CompileMessage(*this, *m, lx);
  return MessageBadMember(statement);
}

std::string CplCmd::mVmText(const LexerCmd& lx, std::string statement) {
  if (const MessageMember* m = FindMessage(kText, lx.Mtd)) return CompileMessage(*this, *m, lx);
  return EntryCSS(kDefaultStyle, lx, statement);
}
