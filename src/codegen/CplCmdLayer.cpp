#include "codegen/CplCmd.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "codegen/RecordTable.h"
#include "compiler/LexerCmd.h"
#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"

namespace {

namespace op = Opcodes;

constexpr std::string_view kLayerBadMember = "文法エラー（ドット以降）";
// The layer's text-style records are numbered from its group: 0x81C0 to 0x81D3.
constexpr int32_t kLayerStyleBase = 0x8100;

// How one record's operand is made from its argument text.
enum class LayerTerm {
  Int,      // integer expression
  Bol,      // boolean expression
  Col,      // colour expression
  Nil,      // no operand; an argument is refused
  Picture,  // resource item with the picture extension
  Txt,      // message text
  Speed,    // the legacy signed number of the scroll distances
};

// One record still to be written: its opcode and the argument its term compiles.
struct Rec {
  int32_t op;
  LayerTerm term;
  std::string arg;
};

// The scroll distances are stored as a sign byte and a base-100 magnitude, without tag:
// the reader reads them that way, so they are plain numbers and never expressions. The
// magnitude of the smallest 32-bit value does not fit the five digits; it is held at the
// largest one.
std::string SignedSpeed(std::string_view attr) {
  const int64_t v = StringLib::ValInt(attr);  // the leading number, cut toward zero
  const int64_t magnitude = std::min<int64_t>(v < 0 ? -v : v, std::numeric_limits<int32_t>::max());
  return std::string(1, v < 0 ? '\0' : '\1') + CplCmd::xOldInt(int32_t(magnitude));
}

// Compiles the argument into TypeCode with the record's term.
std::string LayerOperand(CplCmd& g, LayerTerm term, std::string_view arg) {
  switch (term) {
    case LayerTerm::Int: return g.tInt(arg);
    case LayerTerm::Bol: return g.tBol(arg);
    case LayerTerm::Col: return g.tCol(arg);
    case LayerTerm::Nil: return g.tNil(arg);
    case LayerTerm::Picture: return g.tItm(arg, g.Exts().Img);
    case LayerTerm::Txt: return g.tTxt(arg);
    case LayerTerm::Speed: break;  // no term: Write builds it
  }
  return "";
}

std::string Write(CplCmd& g, const Rec& r, bool newUnit) {
  if (r.term == LayerTerm::Speed) {  // a plain number cannot fail
    g.xOldGenerator(r.op, SignedSpeed(r.arg), newUnit);
    return "";
  }
  return g.Block(r.op, LayerOperand(g, r.term, r.arg), newUnit);
}

std::string LayerEmit(CplCmd& g, const std::vector<Rec>& recs) {
  return recordtable::Run(recs, [&g](const Rec& r, bool restart) { return Write(g, r, restart); });
}

std::string LayerBadMember(std::string_view statement) {
  return std::string(kLayerBadMember).append(statement);
}

// ---- single layer ----

// Members that write one record: its operand comes from the first attribute, or from a fixed
// text for the members whose meaning is in their name.
struct OneRecord {
  std::string_view member;
  int32_t op;
  LayerTerm term;
  const char* fixed;  // nullptr: the first attribute
};

constexpr std::array kOneRecord = {
    OneRecord{"no", op::kLayerSelect, LayerTerm::Int, nullptr},
    OneRecord{"clear", op::kLayerClear, LayerTerm::Nil, nullptr},
    OneRecord{"visible", op::kLayerVisible, LayerTerm::Bol, nullptr},
    OneRecord{"show", op::kLayerVisible, LayerTerm::Bol, "1"},
    OneRecord{"hide", op::kLayerVisible, LayerTerm::Bol, "0"},
    OneRecord{"transparent", op::kLayerMask, LayerTerm::Bol, nullptr},
    OneRecord{"opacity", op::kLayerOpacity, LayerTerm::Int, nullptr},
    OneRecord{"scale", op::kLayerScale, LayerTerm::Int, nullptr},
    OneRecord{"fill", op::kLayerFill, LayerTerm::Col, nullptr},
    OneRecord{"nil", op::kLayerLoad, LayerTerm::Picture, ""},  // item 0: no picture
};

// True when the leading number of the text is zero (a fraction is cut off, no number reads
// as 0): such a box would have no area.
bool LeadsWithZero(std::string_view text) { return StringLib::ValInt(text) == 0; }

// A box of no width or height is no picture; the test reads the written text, so a size
// given by a variable also counts as none.
std::vector<Rec> NewBox(const LexerCmd& lx) {
  if (LeadsWithZero(lx.Atr(0)) || LeadsWithZero(lx.Atr(1))) {
    return {{op::kLayerLoad, LayerTerm::Picture, ""}};
  }
  return {{op::kEvalA, LayerTerm::Int, lx.Atr(0)},
          {op::kEvalB, LayerTerm::Int, lx.Atr(1)},
          {op::kLayerNewBox, LayerTerm::Nil, ""}};
}

// The first picture replaces the layer's frames; every further one adds a frame. The mask
// forms set the mask use first, since it decides how the pictures are split when loaded.
std::vector<Rec> Load(const LexerCmd& lx, const char* mask) {
  std::vector<Rec> recs;
  if (mask != nullptr) recs.push_back({op::kLayerMask, LayerTerm::Bol, mask});
  recs.push_back({op::kLayerLoad, LayerTerm::Picture, lx.Atr(0)});
  for (int32_t i = 1; i <= lx.AtrCnt(); ++i) {
    recs.push_back({op::kLayerAddFrame, LayerTerm::Picture, lx.Atr(i)});
  }
  return recs;
}

// The whole attribute text is the layer's text, commas included; a trailing "_" keeps the
// text when the layer's text is cleared later.
std::vector<Rec> LayerText(const LexerCmd& lx) {
  std::string text = lx.AtrAll;
  const bool stay = text.ends_with('_');
  if (stay) text.pop_back();
  return {{op::kLayerText, LayerTerm::Txt, text}, {op::kLayerTextStay, LayerTerm::Bol, stay ? "1" : "0"}};
}

// ---- animation and scroll ----

// The records of one set-up attribute after the first.
struct Slot {
  int32_t op;
  LayerTerm term;
};

// A moving layer's command class: its set-up records and its member records.
struct Motion {
  int32_t first;                // from the first attribute
  std::array<Slot, 4> further;  // from the second attribute on, as far as they are given
  size_t furtherCount;
  int32_t reset;
  int32_t play;
  std::array<Rec, 2> stop;  // the order of halt and reset differs between the classes
};

const Motion kAnimation = {
    op::kAnimFrameTime,
    {{{op::kAnimLoop, LayerTerm::Bol},
      {op::kAnimStartChance, LayerTerm::Int},
      {op::kAnimReverse, LayerTerm::Bol}}},
    3,
    op::kAnimReset,
    op::kAnimPlay,
    {{{op::kAnimPlay, LayerTerm::Bol, "0"}, {op::kAnimReset, LayerTerm::Nil, ""}}},
};

const Motion kScroll = {
    op::kScrollStepTime,
    {{{op::kScrollLoop, LayerTerm::Bol},
      {op::kScrollDx, LayerTerm::Speed},
      {op::kScrollDy, LayerTerm::Speed},
      {op::kScrollSteps, LayerTerm::Int}}},
    4,
    op::kScrollReset,
    op::kScrollPlay,
    {{{op::kScrollReset, LayerTerm::Nil, ""}, {op::kScrollPlay, LayerTerm::Bol, "0"}}},
};

// The set-up records take the attributes that are given, then start the motion afresh.
std::vector<Rec> SetUp(const LexerCmd& lx, const Motion& m) {
  std::vector<Rec> recs{{m.first, LayerTerm::Int, lx.Atr(0)}};
  for (size_t i = 0; i < m.furtherCount && int64_t(i) < int64_t(lx.AtrCnt()); ++i) {
    recs.push_back({m.further[i].op, m.further[i].term, lx.Atr(int64_t(i) + 1)});
  }
  recs.push_back({m.reset, LayerTerm::Nil, ""});
  recs.push_back({m.play, LayerTerm::Bol, "1"});
  return recs;
}

std::string MoveLayer(CplCmd& g, const LexerCmd& lx, std::string_view statement,
                      const Motion& m) {
  if (lx.Mtd.empty()) return LayerEmit(g, SetUp(lx, m));
  if (lx.Mtd == "pause") return LayerEmit(g, {{m.play, LayerTerm::Bol, "0"}});
  if (lx.Mtd == "play") return LayerEmit(g, {{m.play, LayerTerm::Bol, "1"}});
  if (lx.Mtd == "stop") return LayerEmit(g, std::vector<Rec>(m.stop.begin(), m.stop.end()));
  return LayerBadMember(statement);
}

// ---- layer groups ----

struct Group {
  std::string_view member;
  int32_t range;  // first layer as operand, last layer in register A
  int32_t all;    // every layer; 0 when the member has no "all" form
};

constexpr std::array kGroups = {
    Group{"clear", op::kLayersClear, op::kLayersClearAll},
    Group{"nil", op::kLayersNil, op::kLayersNilAll},
    Group{"show", op::kLayersShow, 0},
    Group{"hide", op::kLayersHide, 0},
};

}  // namespace

std::string CplCmd::mLay(const LexerCmd& lx, std::string_view statement) {
  for (const OneRecord& r : kOneRecord) {
    if (lx.Mtd == r.member) return LayerEmit(*this, {{r.op, r.term, r.fixed ? r.fixed : lx.Atr(0)}});
  }
  if (lx.Mtd == "pos") {
    const std::string error = EntryPos(Opcodes::kLayerLeft, lx.Atr(0), true);
    if (!error.empty() || lx.AtrCnt() < 1) return error;
    return EntryPos(Opcodes::kLayerTop, lx.Atr(1), false);
  }
  if (lx.Mtd == "newbox") return LayerEmit(*this, NewBox(lx));
  if (lx.Mtd == "load") return LayerEmit(*this, Load(lx, nullptr));
  if (lx.Mtd == "load.withmask") return LayerEmit(*this, Load(lx, "1"));
  if (lx.Mtd == "load.nomask") return LayerEmit(*this, Load(lx, "0"));
  if (lx.Mtd == "text" || lx.Mtd == "txt") return LayerEmit(*this, LayerText(lx));
  return EntryCSS(kLayerStyleBase, lx, statement);
}

std::string CplCmd::mLys(const LexerCmd& lx, std::string_view statement) {
  for (const Group& grp : kGroups) {
    if (lx.Mtd != grp.member) continue;
    if (grp.all != 0 && v2Bridge::Word(lx.Atr(0)) == "all") {
      return LayerEmit(*this, {{grp.all, LayerTerm::Nil, ""}});
    }
    // A single layer is the range from it to itself.
    const std::string last = lx.AtrCnt() < 1 ? lx.Atr(0) : lx.Atr(1);
    return LayerEmit(*this, {{Opcodes::kEvalA, LayerTerm::Int, last}, {grp.range, LayerTerm::Int, lx.Atr(0)}});
  }
  return LayerBadMember(statement);
}

std::string CplCmd::mLyAnim(const LexerCmd& lx, std::string_view statement) {
  return MoveLayer(*this, lx, statement, kAnimation);
}

std::string CplCmd::mLyScrl(const LexerCmd& lx, std::string_view statement) {
  return MoveLayer(*this, lx, statement, kScroll);
}
