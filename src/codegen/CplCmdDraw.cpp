#include "codegen/CplCmd.h"

#include <span>

#include "compiler/LexerCmd.h"

namespace {

constexpr std::string_view kDrawMemberError = "文法エラー（ドット以降）";

using DrawTerm = std::string (CplCmd::*)(std::string_view);

// A transition: the time goes to register A before the transition record, which reads it
// from there; the plain forms first hide the message windows so that they leave with the
// old screen.
struct Transition {
  std::string_view member;
  bool hideMessages;
  int32_t op;
};

constexpr Transition kTransitions[] = {
    {"", true, Opcodes::kDraw},
    {"staymes", false, Opcodes::kDraw},
    {"qt", true, Opcodes::kDrawQt},
};

// A screen-effect member: one record whose operand is the first attribute. The member-less
// record runs the effect and takes no attribute.
struct Effect {
  std::string_view member;
  int32_t op;
  DrawTerm term;
};

constexpr Effect kShakes[] = {
    {"", Opcodes::kShake, &CplCmd::tNil},
    {"direction", Opcodes::kShakeVertical, &CplCmd::tBol},
    {"size", Opcodes::kShakeSize, static_cast<DrawTerm>(&CplCmd::tInt)},
};

constexpr Effect kFlashes[] = {
    {"", Opcodes::kFlash, &CplCmd::tNil},
    {"color", Opcodes::kFlashColor, &CplCmd::tCol},
    {"size", Opcodes::kFlashSize, static_cast<DrawTerm>(&CplCmd::tInt)},
};

std::string MemberError(std::string_view statement) {
  return std::string(kDrawMemberError).append(statement);
}

std::string Draw(CplCmd& gen, const Transition& t, const LexerCmd& lx) {
  if (t.hideMessages) gen.Block(Opcodes::kHideMessageWindows, gen.tNil(""), true);
  const std::string error = gen.Block(Opcodes::kEvalA, gen.tInt(lx.Atr(1)), !t.hideMessages);
  if (!error.empty()) return error;
  return gen.Block(t.op, gen.tInt(lx.Atr(0)), false);
}

std::string ScreenEffect(CplCmd& gen, std::span<const Effect> effects, const LexerCmd& lx,
                         std::string_view statement) {
  for (const Effect& e : effects) {
    if (lx.Mtd == e.member) return gen.Block(e.op, (gen.*e.term)(lx.Atr(0)), true);
  }
  return MemberError(statement);
}

}  // namespace

std::string CplCmd::mDraw(const LexerCmd& lx, std::string_view statement) {
  // Only recomposes: nothing is shown, so there is nothing to read from the attributes.
  if (lx.Mtd == "offscreen.layers") return Block(Opcodes::kComposeOffscreen, tNil(""), true);
  for (const Transition& t : kTransitions) {
    if (lx.Mtd == t.member) return Draw(*this, t, lx);
  }
  return MemberError(statement);
}

std::string CplCmd::mDrShak(const LexerCmd& lx, std::string_view statement) {
  return ScreenEffect(*this, kShakes, lx, statement);
}

std::string CplCmd::mDrFlsh(const LexerCmd& lx, std::string_view statement) {
  return ScreenEffect(*this, kFlashes, lx, statement);
}
