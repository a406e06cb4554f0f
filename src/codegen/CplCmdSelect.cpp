#include "codegen/CplCmd.h"

#include <algorithm>
#include <utility>

#include "compiler/LexerCmd.h"
#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"

namespace {

constexpr std::string_view kNoSource = " の項が解釈できません";
// The caption styles of selection buttons are records of the selection group itself.
constexpr int32_t kCaptionStyleBase = Opcodes::kChoiceId;
constexpr int32_t kOpacityValues = 4;

std::string Highlight(CplCmd& gen, const LexerCmd& lx) {
  return gen.Block(Opcodes::kChoiceHighlight, gen.tCol(lx.Atr(0)), true);
}

// Plain numbers only: each value is cut to its integer part, and a missing one or one that
// is no number is 0, so the look always gets all four values.
std::string Opacity(CplCmd& gen, const LexerCmd& lx) {
  for (int32_t i = 0; i < kOpacityValues; ++i) {
    const int32_t value = StringLib::ValInt(lx.Atr(i));
    gen.Block(Opcodes::kChoiceOpacity + i, gen.tRawInt(value), i == 0);
  }
  return "";
}

// The key is the code of the attribute's first byte, lower-cased so that a letter matches
// whichever case the player types; no attribute gives code 0, no key.
std::string Key(CplCmd& gen, const LexerCmd& lx) {
  const std::string key = v2Bridge::Word(lx.Atr(0));
  const int32_t code = key.empty() ? 0 : int32_t(uint8_t(key[0]));
  return gen.Block(Opcodes::kChoiceKey, gen.tInt(code), true);
}

std::string Enabled(CplCmd& gen, const LexerCmd& lx) {
  return gen.Block(Opcodes::kChoiceEnabled, gen.tBol(lx.Atr(0)), true);
}

std::string Position(CplCmd& gen, const LexerCmd& lx) {
  const std::string error = gen.EntryPos(Opcodes::kButtonLeft, lx.Atr(0), true);
  if (!error.empty()) return error;
  return gen.EntryPos(Opcodes::kButtonTop, lx.Atr(1), false);
}

std::string Sound(CplCmd& gen, int32_t op, const LexerCmd& lx) {
  return gen.Block(op, gen.tItm(lx.Atr(0), gen.Exts().SND), true);
}

std::string OverSound(CplCmd& gen, const LexerCmd& lx) {
  return Sound(gen, Opcodes::kChoiceOverSound, lx);
}

std::string PushSound(CplCmd& gen, const LexerCmd& lx) {
  return Sound(gen, Opcodes::kChoicePushSound, lx);
}

std::string IconAt(CplCmd& gen, std::string_view left, std::string_view top) {
  const std::string error = gen.Block(Opcodes::kChoiceIconLeft, gen.tInt(left), true);
  if (!error.empty()) return error;
  return gen.Block(Opcodes::kChoiceIconTop, gen.tInt(top), false);
}

std::string IconPosition(CplCmd& gen, const LexerCmd& lx) {
  return IconAt(gen, lx.Atr(0), lx.Atr(1));
}

// The load buffer's thumbnail is the only picture an item's icon can show.
bool IsLoadBuffer(const LexerCmd& lx, std::string_view source) {
  return v2Bridge::Word(lx.Atr(0)) == source;
}

std::string NoSource(const LexerCmd& lx) { return lx.AtrAll + std::string(kNoSource); }

std::string Icon(CplCmd& gen, const LexerCmd& lx) {
  if (!IsLoadBuffer(lx, "&loadbuffer")) return NoSource(lx);
  return gen.Block(Opcodes::kChoiceIconLoadBuffer, gen.tNil(""), true);
}

// The icon and its place in one line; any other source is refused as "icon" refuses it,
// rather than leaving the line without an icon and without a word.
std::string IconFromLoadBuffer(CplCmd& gen, const LexerCmd& lx) {
  if (!IsLoadBuffer(lx, "&loadbuffer.img")) return NoSource(lx);
  const std::string error = IconAt(gen, lx.Atr(1), lx.Atr(2));
  if (!error.empty()) return error;
  return gen.Block(Opcodes::kChoiceIconLoadBuffer, gen.tNil(""), false);
}

// The whole attribute text is the caption, commas included.
std::string Caption(CplCmd& gen, const LexerCmd& lx) {
  return gen.Block(Opcodes::kChoiceCaption, gen.tTxt(lx.AtrAll), true);
}

// Shows the buttons with transition effect A and time B and waits for the choice; the
// message windows leave first, as for a plain draw. The cases follow only behind a
// complete choice, so that a refused line keeps its buttons for a corrected one.
std::string DrawButtons(CplCmd& gen, const LexerCmd& lx) {
  gen.Block(Opcodes::kHideMessageWindows, gen.tNil(""), true);
  std::string error = gen.Block(Opcodes::kEvalA, gen.tInt(lx.Atr(0)), false);
  if (error.empty()) error = gen.Block(Opcodes::kEvalB, gen.tInt(lx.Atr(1)), false);
  if (!error.empty()) return error;
  gen.Block(Opcodes::kChooseButton, gen.tNil(""), false);
  gen.yBAppend();
  return "";
}

// The buffered lines belong to this choice whether or not it is accepted: a refused draw
// spends them all the same.
std::string DrawLines(CplCmd& gen, const LexerCmd& lx) {
  const std::string error = gen.Block(Opcodes::kChooseLine, gen.tNil(lx.Atr(0)), true);
  gen.yBAppend();
  return error;
}

using MemberFn = std::string (*)(CplCmd&, const LexerCmd&);

struct SelectMember {
  std::string_view name;
  MemberFn compile;
};

constexpr SelectMember kSelectMembers[] = {
    {"highlight", Highlight},   {"opacity", Opacity},       {"key", Key},
    {"enabled", Enabled},       {"pos", Position},          {"over.snd", OverSound},
    {"push.snd", PushSound},    {"icon.pos", IconPosition}, {"icon", Icon},
    {"ldcg", IconFromLoadBuffer}, {"text", Caption},        {"txt", Caption},
};

}  // namespace

std::string CplCmd::mSelBut(const LexerCmd& lx, std::string_view statement, bool isButton) {
  if (lx.Mtd == "draw") return isButton ? DrawButtons(*this, lx) : DrawLines(*this, lx);
  for (const SelectMember& m : kSelectMembers) {
    if (lx.Mtd == m.name) return m.compile(*this, lx);
  }
  // Every other member is a caption style, or a member error from the style table.
  return EntryCSS(kCaptionStyleBase, lx, statement);
}

// Case k runs when the player chose the item whose id is k; the machine skips the other
// cases up to the end record.
void CplCmd::yBAppend() {
  const size_t count = std::min(ButBuf.size(), ButTbl.size());
  for (size_t k = 0; k < count; ++k) {
    Block(Opcodes::kChoiceCase, tRawInt(int32_t(k)), false);
    // The action's offsets counted from its own start; now they count from the unit's.
    xAddToGenerated(ButBuf[k], std::move(ButTbl[k]));
  }
  Block(Opcodes::kEndIf, tNil(""), false);
  ButBuf.clear();
  ButTbl.clear();
}
