#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "codegen/CplCmd.h"
#include "codegen/RecordTable.h"
#include "compiler/LexerCmd.h"
#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"

// The "ez" shorthands: each expands into the fixed run of records that the long commands
// would write for the same effect, so the machine needs nothing of its own for them.
namespace {

using namespace Opcodes;

constexpr std::string_view kUnknownWord = "文法エラー";

enum class EzOperand { Bare, Int, Bool, Colour, Item };

// The default extension a resource name takes (none for movies and plain frames).
enum class Ext { None, Bgm, Snd, Img };

// Where the operand's text comes from: a fixed text, attribute n (counted from 1), the plain
// frame name built from attributes n and n + 1, or the percentage in attribute n as alpha.
enum class From { Literal, Attribute, PlainFrame, Percent };

struct EzRecord {
  uint16_t op = 0;
  EzOperand operand = EzOperand::Bare;
  From from = From::Literal;
  int32_t atr = 0;
  std::string_view literal = {};
  Ext ext = Ext::None;
};

constexpr EzRecord Bare(uint16_t op) { return {op}; }
constexpr EzRecord Lit(uint16_t op, EzOperand operand, std::string_view text) {
  return {op, operand, From::Literal, 0, text};
}
constexpr EzRecord Atr(uint16_t op, EzOperand operand, int32_t n, Ext ext = Ext::None) {
  return {op, operand, From::Attribute, n, {}, ext};
}
constexpr EzRecord Derived(uint16_t op, EzOperand operand, From from, int32_t n) {
  return {op, operand, from, n};
}

// Whether a row applies to a line with attributes, without any, or to both.
enum class Attrs { Any, None, Some };

struct Shorthand {
  std::string_view word;
  Attrs attrs;
  std::array<EzRecord, 7> records;
  size_t count;
};

template <typename... R>
constexpr Shorthand Ez(std::string_view word, Attrs attrs, R... records) {
  return {word, attrs, {records...}, sizeof...(R)};
}

constexpr Shorthand LoadMenus(std::string_view word, std::string_view on) {
  return Ez(word, Attrs::Any, Lit(kMenuLoadEnabled, EzOperand::Bool, on),
            Lit(kMenuSaveEnabled, EzOperand::Bool, on));
}

// Background fills go to layer 0 after every layer is emptied; the windows hide before the
// transition and its time waits in register A, as a plain draw has it.
constexpr Shorthand BackgroundFill(std::string_view word) {
  return Ez(word, Attrs::Any, Lit(kLayerSelect, EzOperand::Int, "0"), Bare(kLayersNilAll),
            Atr(kLayerFill, EzOperand::Colour, 1), Bare(kHideMessageWindows),
            Atr(kEvalA, EzOperand::Int, 3), Atr(kDraw, EzOperand::Int, 2));
}

constexpr Shorthand kShorthands[] = {
    LoadMenus("ezloadok", "1"),
    LoadMenus("ezloadng", "0"),
    Ez("ezbgm", Attrs::Any, Atr(kBgmLoad, EzOperand::Item, 1, Ext::Bgm), Bare(kBgmPlay)),
    Ez("ezse", Attrs::Any, Atr(kSeLoad, EzOperand::Item, 1, Ext::Snd), Bare(kSePlay)),
    Ez("ezsnd", Attrs::Any, Atr(kSndLoad, EzOperand::Item, 1, Ext::Snd), Bare(kSndPlay)),
    // Without a fade time the track stops with its own; then the line waits for the end.
    Ez("ezbgmfade", Attrs::None, Bare(kBgmStop), Lit(kWaitTrack, EzOperand::Int, "0")),
    Ez("ezbgmfade", Attrs::Some, Atr(kBgmFadeOut, EzOperand::Int, 1),
       Lit(kWaitTrack, EzOperand::Int, "0")),
    Ez("ezmov", Attrs::Any, Atr(kMovieLoad, EzOperand::Item, 1), Bare(kMovieShow),
       Bare(kMoviePlay)),
    BackgroundFill("ezbgfill"),
    BackgroundFill("ezbf"),
    Ez("ezbg", Attrs::Any, Lit(kLayerSelect, EzOperand::Int, "0"), Bare(kLayersNilAll),
       Atr(kLayerLoad, EzOperand::Item, 1, Ext::Img), Bare(kHideMessageWindows),
       Atr(kEvalA, EzOperand::Int, 3), Atr(kDraw, EzOperand::Int, 2)),
    // A character picture keeps the other layers and shows with its mask.
    Ez("ezcg", Attrs::Any, Atr(kLayerSelect, EzOperand::Int, 1),
       Lit(kLayerMask, EzOperand::Bool, "1"), Lit(kLayerVisible, EzOperand::Bool, "1"),
       Atr(kLayerLoad, EzOperand::Item, 2, Ext::Img), Bare(kHideMessageWindows),
       Atr(kEvalA, EzOperand::Int, 4), Atr(kDraw, EzOperand::Int, 3)),
    Ez("ezmes", Attrs::Any, Derived(kBodyFrame, EzOperand::Item, From::PlainFrame, 3),
       Atr(kBodyLeft, EzOperand::Int, 1), Atr(kBodyTop, EzOperand::Int, 2), Bare(kBodyRebuild)),
    Ez("ezmescolor", Attrs::Any, Atr(kBodyPlainColor, EzOperand::Colour, 1),
       Derived(kBodyPlainAlpha, EzOperand::Int, From::Percent, 2), Bare(kBodyRebuild)),
    Ez("ezmesborder", Attrs::Any, Atr(kBodyBorderColor, EzOperand::Colour, 1),
       Atr(kBodyBorderWidth, EzOperand::Int, 2), Bare(kBodyRebuild)),
};

const Shorthand* FindEz(std::string_view word, bool hasAttributes) {
  const Attrs wanted = hasAttributes ? Attrs::Some : Attrs::None;
  for (const Shorthand& s : kShorthands) {
    if (s.word == word && (s.attrs == Attrs::Any || s.attrs == wanted)) return &s;
  }
  return nullptr;
}

// A percentage as the 0-255 alpha of the plain frame: its leading number times 255, then
// divided by 100 toward zero, so that 100 gives 255 and 50 gives 127; held at the 32-bit
// bounds.
int32_t PercentAsAlpha(std::string_view text) {
  const int64_t alpha = int64_t(StringLib::ValInt(text)) * 255 / 100;
  return int32_t(std::clamp<int64_t>(alpha, INT32_MIN, INT32_MAX));
}

std::string EzValue(const EzRecord& r, const LexerCmd& lx) {
  switch (r.from) {
    case From::Literal: return std::string(r.literal);
    case From::Attribute: return lx.Atr(r.atr - 1);
    // A frame drawn from colours: "f:" width "," height, registered without extension.
    case From::PlainFrame: return "f:" + lx.Atr(r.atr - 1) + "," + lx.Atr(r.atr);
    case From::Percent: return StringLib::StrInt(PercentAsAlpha(lx.Atr(r.atr - 1)));
  }
  return "";
}

std::string_view EzExtension(const FileExtention& ext, Ext which) {
  switch (which) {
    case Ext::Bgm: return ext.BGM;
    case Ext::Snd: return ext.SND;
    case Ext::Img: return ext.Img;
    case Ext::None: break;
  }
  return "";
}

std::string EzTerm(CplCmd& gen, const EzRecord& r, const LexerCmd& lx) {
  const std::string value = EzValue(r, lx);
  switch (r.operand) {
    case EzOperand::Bare: return gen.tNil("");
    case EzOperand::Int: return gen.tInt(value);
    case EzOperand::Bool: return gen.tBol(value);
    case EzOperand::Colour: return gen.tCol(value);
    case EzOperand::Item: return gen.tItm(value, EzExtension(gen.Exts(), r.ext));
  }
  return gen.tNil("");
}

}  // namespace

// The class word decides; a member cannot occur, since the interpreter sends only lines
// without one here.
std::string CplCmd::mEz(const LexerCmd& lx, std::string_view statement) {
  const Shorthand* s = FindEz(lx.Cls, lx.AtrCnt() >= 0);
  if (s == nullptr) return std::string(kUnknownWord).append(statement);
  return recordtable::Write(*this, std::span(s->records).first(s->count),
                            [this, &lx](const EzRecord& r) { return EzTerm(*this, r, lx); });
}
