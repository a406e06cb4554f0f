#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/CplCmd.h"
#include "compiler/LexerCmd.h"
#include "compiler/LexerIfVar.h"
#include "compiler/ParserAlias.h"
#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"
#include "player/AudioMgr.h"

// The statements that are not commands: message lines with their speaker names and inline
// commands, the text style members shared by every class with styled text, anchors and
// variable assignments.

namespace {

constexpr std::string_view kInlineSyntax = "文法エラー（インライン命令） : &w";
constexpr std::string_view kNameInline = "名前欄にはインライン命令を使えません: ";
constexpr std::string_view kNoMember = "文法エラー（ドット以降）";
constexpr std::string_view kLineInSetting = "setting.txtではインライン行は使えません";
constexpr std::string_view kEmptyAnchor = "アンカー名が空です";
constexpr std::string_view kBadAnchor = "使えない文字が存在します";
constexpr std::string_view kNoMainBank = "クラス初期化失敗(CplCmd.MainBank)";
constexpr std::string_view kGlobalOperator = "グローバル変数に=以外の演算子は使えません:";
constexpr std::string_view kTextOperator = "文字型変数には=+以外の演算子は使えません:";
constexpr std::string_view kNoOperator = "演算子がありません:";

// The message windows' groups share the sub-codes of their text records: a window's record
// is its group (the base its callers pass) plus the sub-code.
constexpr int32_t kBodyBase = Opcodes::kBodyText & 0xFF00;
constexpr int32_t kNameBase = Opcodes::kNameText & 0xFF00;
constexpr int32_t kSubText = Opcodes::kBodyText & 0xFF;
constexpr int32_t kSubStay = Opcodes::kBodyTextStay & 0xFF;
constexpr int32_t kSubShow = Opcodes::kShowMessage & 0xFF;

// The audio tracks that inline commands drive (this one and the voice's, AudioMgr::kVoice);
// track records are the track-0 opcode + track.
constexpr int32_t kSoundTrack = 2;

// Speaker-name brackets.
constexpr std::string_view kNameOpen = "【";
constexpr std::string_view kNameClose = "】";

std::string Join(std::string_view a, std::string_view b) { return std::string(a).append(b); }

// ---- message lines ----

// The page's text stays for the next line and the page is shown.
std::string KeepAndShow(CplCmd& g, int32_t base) {
  std::string error = g.Block(base + kSubStay, g.tBol("1"), false);
  if (error.empty()) error = g.Block(base + kSubShow, g.tNil(""), false);
  return error;
}

// Waits for the voice to end, then for a click with the cursor shown.
std::string WaitVoiceAndClick(CplCmd& g) {
  const std::string error = g.Block(Opcodes::kWaitTrack, g.tInt(AudioMgr::kVoice), false);
  if (!error.empty()) return error;
  return g.Block(Opcodes::kWaitClick, g.tBol("1"), false);
}

// The text after the first ":" at or behind `from`, up to the next ":"; false when there is
// no such ":".
bool ColonField(std::string_view text, size_t from, std::string_view& field) {
  const size_t colon = text.find(':', from);
  if (colon == std::string_view::npos) return false;
  field = text.substr(colon + 1);
  field = field.substr(0, field.find(':'));
  return true;
}

std::string LipSync(CplCmd& g, bool oneLayer, std::string_view layer) {
  if (!oneLayer) return g.Block(Opcodes::kLipSyncAll, g.tNil(""), false);
  return g.Block(Opcodes::kLipSyncLayer, g.tInt(layer), false);
}

// "&u=file": load and play the sound track; "&u": stop it.
std::string SoundAction(CplCmd& g, std::string_view token) {
  const std::string file = CplCmd::iToken(token);
  if (file.empty()) return g.Block(Opcodes::kBgmStop + kSoundTrack, g.tNil(""), false);
  const std::string error =
      g.Block(Opcodes::kBgmLoad + kSoundTrack, g.tItm(file, g.Exts().SND), false);
  if (!error.empty()) return error;
  return g.Block(Opcodes::kBgmPlay + kSoundTrack, g.tNil(""), false);
}

// "&v=file:layer" loads and plays a voice with lip sync (":file" takes the name without the
// default extension); "&v=" stops the voice; "&v" or "&v:layer" only starts the lip sync.
std::string VoiceAction(CplCmd& g, std::string_view token) {
  std::string_view layer;
  if (token.find('=') == std::string_view::npos) {
    const bool oneLayer = ColonField(token, 0, layer);
    return LipSync(g, oneLayer, layer);
  }
  const std::string value = CplCmd::iToken(token);
  if (value.empty()) return g.Block(Opcodes::kBgmStop + AudioMgr::kVoice, g.tNil(""), false);
  // A leading ":" belongs to the file name, so the layer's ":" is searched behind it.
  const std::string_view file = std::string_view(value).substr(0, value.find(':', 1));
  const bool oneLayer = ColonField(value, 1, layer);
  std::string error =
      g.Block(Opcodes::kBgmLoad + AudioMgr::kVoice, g.tItm(file, g.Exts().Vic), false);
  if (error.empty()) error = g.Block(Opcodes::kBgmPlay + AudioMgr::kVoice, g.tNil(""), false);
  if (error.empty()) error = LipSync(g, oneLayer, layer);
  return error;
}

// "&i=picture" shows the message window's icon; "&i" drops it.
std::string IconAction(CplCmd& g, std::string_view token) {
  const std::string picture = CplCmd::iToken(token);
  if (picture.empty()) return g.Block(Opcodes::kFaceNil, g.tNil(""), false);
  return g.Block(Opcodes::kFaceLoad, g.tItm(picture, g.Exts().Img), false);
}

// "&w=shake" or "&w=flash": a screen effect with its current settings.
std::string EffectAction(CplCmd& g, std::string_view token) {
  const std::string effect = v2Bridge::Word(CplCmd::iToken(token));
  if (effect == "shake") return g.Block(Opcodes::kShake, g.tNil(""), false);
  if (effect == "flash") return g.Block(Opcodes::kFlash, g.tNil(""), false);
  return std::string(kInlineSyntax);
}

std::string ClickWaitAction(CplCmd& g, std::string_view) { return WaitVoiceAndClick(g); }

struct InlineAction {
  std::string_view key;  // the token's first two bytes, lower-cased; "_" for the click wait
  std::string (*write)(CplCmd&, std::string_view);
};

constexpr InlineAction kInlineActions[] = {
    {"&u", SoundAction}, {"&v", VoiceAction}, {"&i", IconAction},
    {"&w", EffectAction}, {"_", ClickWaitAction},
};

// The formatting commands stay inside the text, closed again for the text encoder: all five
// words the text reader knows. Left open, a word would take the text after it into itself,
// and the reader, acting on the word's first two bytes, would drop that text ("&dialog&」"
// would reset the colour and lose "」").
constexpr std::string_view kFormatKeys[] = {"&c", "&d", "&r", "&s", "&t"};

std::string InlineKey(std::string_view token) {
  return token.starts_with('_') ? "_" : v2Bridge::Word(token.substr(0, 2));
}

const InlineAction* FindAction(std::string_view key, int32_t base) {
  // The click wait belongs to the message body; in a name "_" is text.
  if (key == "_" && base != kBodyBase) return nullptr;
  for (const InlineAction& action : kInlineActions) {
    if (action.key == key) return &action;
  }
  return nullptr;
}

bool IsFormatKey(std::string_view key) {
  for (std::string_view format : kFormatKeys) {
    if (format == key) return true;
  }
  return false;
}

// A token the text encoder reads as something other than plain text.
bool IsReference(std::string_view token) {
  return token.starts_with('&') || token.starts_with('$') || token.starts_with('%');
}

// The name part of a line "【name】message"; the message is the whole line when the line
// has no complete name part.
struct SpeakerLine {
  bool hasName = false;
  std::string_view name;
  std::string_view message;
};

SpeakerLine SplitSpeaker(std::string_view line) {
  SpeakerLine parts{false, {}, line};
  if (!line.starts_with(kNameOpen)) return parts;
  const size_t close = line.find(kNameClose, kNameOpen.size());
  if (close == std::string_view::npos) return parts;
  parts.hasName = true;
  parts.name = line.substr(kNameOpen.size(), close - kNameOpen.size());
  parts.message = line.substr(close + kNameClose.size());
  return parts;
}

std::string NameRecords(CplCmd& g, const SpeakerLine& parts) {
  if (!parts.hasName) return g.Block(Opcodes::kNoName, g.tNil(""), false);
  if (parts.name.empty()) return g.Block(Opcodes::kNameText, g.tTxt(""), false);
  return g.EntryInline(kNameBase, parts.name);
}

// ---- text style members ----

enum class StyleValue { Number, Colour, StyleWord, AlignWord, BreakWord };

struct StyleMember {
  std::string_view word;
  int32_t sub;
  StyleValue value;
};

constexpr StyleMember kStyleMembers[] = {
    {"font-size", Opcodes::kStyleSize, StyleValue::Number},
    {"font-style", Opcodes::kStyleLook, StyleValue::StyleWord},
    {"style", Opcodes::kStyleLook, StyleValue::StyleWord},
    {"color", Opcodes::kStyleColor, StyleValue::Colour},
    {"shadow", Opcodes::kStyleShadow, StyleValue::Colour},
    {"letter-spacing", Opcodes::kStyleSpacing, StyleValue::Number},
    {"line-height", Opcodes::kStyleLineHeight, StyleValue::Number},
    {"text-align", Opcodes::kStyleAlignH, StyleValue::AlignWord},
    {"vertical-align", Opcodes::kStyleAlignV, StyleValue::AlignWord},
    {"direction", Opcodes::kStyleDirection, StyleValue::Number},
    {"line-break", Opcodes::kStyleLineBreak, StyleValue::BreakWord},
    {"padding-left", Opcodes::kStylePadLeft, StyleValue::Number},
    {"padding-top", Opcodes::kStylePadTop, StyleValue::Number},
    {"padding-right", Opcodes::kStylePadRight, StyleValue::Number},
    {"padding-bottom", Opcodes::kStylePadBottom, StyleValue::Number},
};

// "padding" spreads its attributes over the sides as a style sheet does. Row: the number of
// attributes given (four or more use the last row); columns: the attribute index of the left,
// top, right and bottom padding, -1 for none.
constexpr std::string_view kPadding = "padding";
constexpr int64_t kPaddingSpread[5][4] = {
    {-1, -1, -1, -1}, {0, 0, 0, 0}, {1, 0, 1, 0}, {1, 0, 1, 2}, {3, 0, 1, 2},
};

std::string StyleTerm(CplCmd& g, StyleValue value, std::string_view attr) {
  const ParserAlias words;
  switch (value) {
    case StyleValue::Colour: return g.tCol(attr);
    case StyleValue::StyleWord: return g.tInt(words.CSSStyle(attr));
    case StyleValue::AlignWord: return g.tInt(words.CSSAlign(attr));
    case StyleValue::BreakWord: return g.tInt(words.CSSBreak(attr));
    case StyleValue::Number: break;
  }
  return g.tInt(attr);
}

std::string Padding(CplCmd& g, int32_t base, const LexerCmd& lx) {
  const int64_t given = std::min<int64_t>(std::max<int64_t>(lx.AtrCnt() + 1, 0), 4);
  for (int32_t side = 0; side < 4; ++side) {
    const std::string attr = lx.Atr(kPaddingSpread[given][side]);
    const std::string error = g.Block(base + Opcodes::kStylePadLeft + side, g.tInt(attr), side == 0);
    if (!error.empty()) return error;
  }
  return "";
}

// ---- variable statements ----

// Operator characters in the order of their codes (the machine's CalcInt and CalcStr).
constexpr std::string_view kOperators = "=+-*/^\\%";
constexpr size_t kAssign = 0;
constexpr size_t kAppend = 1;

// The operator's code, or the statement's error. A global variable is only assigned (the
// global store is saved with each change), a text only assigned or appended to.
std::string OperatorCode(std::string_view op, bool global, bool integer,
                         std::string_view statement, size_t& code) {
  code = op.size() == 1 ? kOperators.find(op[0]) : std::string_view::npos;
  if (code == kAssign) return "";
  if (global) return Join(kGlobalOperator, statement);
  if (!integer && code != kAppend) return Join(kTextOperator, statement);
  if (code == std::string_view::npos) return Join(kNoOperator, statement);
  return "";
}

uint16_t SetOpcode(bool integer, bool global) {
  if (integer) return global ? Opcodes::kSetGlobalInt : Opcodes::kSetInt;
  return global ? Opcodes::kSetGlobalStr : Opcodes::kSetStr;
}

}  // namespace

// ---- inline command lines ----

std::string CplCmd::iToken(std::string_view token) {
  const size_t equals = token.find('=');
  if (equals == std::string_view::npos) return "";
  const std::string_view value = token.substr(equals + 1);
  return std::string(StringLib::TrimBlanks(value.substr(0, value.find('='))));
}

std::string CplCmd::iCont(int32_t base, std::string_view text) {
  if (text.empty()) return "";
  const std::string error = Block(base + kSubText, tTxt(text), false);
  if (!error.empty()) return error;
  return KeepAndShow(*this, base);
}

std::string CplCmd::EntryInline(int32_t base, std::string_view text) {
  LxInline.Main(text);
  const std::vector<std::string> tokens = LxInline.Tok;  // the lexer is shared scratch state
  if (tokens.size() == 1 && !IsReference(tokens[0])) {
    return Block(base + kSubText, tTxt(tokens[0]), false);
  }
  std::string pending;
  for (const std::string& token : tokens) {
    const std::string key = InlineKey(token);
    const InlineAction* action = FindAction(key, base);
    if (action == nullptr) {
      pending += token;
      if (IsFormatKey(key)) pending += '&';
      continue;
    }
    // Text before an action is shown by the keep-and-show records, which only the message
    // body's group has; the name window could not run them.
    if (base != kBodyBase) return Join(kNameInline, text);
    std::string error = iCont(base, pending);
    pending.clear();
    if (error.empty()) error = action->write(*this, token);
    if (!error.empty()) return error;
  }
  if (pending.empty()) return "";
  return Block(base + kSubText, tTxt(pending), false);
}

// ---- text style attributes ----

std::string CplCmd::EntryCSS(int32_t base, const LexerCmd& lx, std::string_view statement) {
  for (const StyleMember& member : kStyleMembers) {
    if (lx.Mtd == member.word) {
      return Block(base + member.sub, StyleTerm(*this, member.value, lx.Atr(0)), true);
    }
  }
  if (lx.Mtd == kPadding) return Padding(*this, base, lx);
  return Join(kNoMember, statement);
}

// ---- text lines and speaker names ----

std::string CplCmd::EntryTxt(std::string_view statement) {
  if (IsSettingTxt) return std::string(kLineInSetting);
  std::string_view line = statement;
  // A trailing "_" keeps the page, so that the next line continues it.
  const bool keepPage = line.ends_with('_');
  if (keepPage) line.remove_suffix(1);
  const SpeakerLine parts = SplitSpeaker(line);
  std::string error = Block(Opcodes::kSavePoint, tNil(""), true);
  if (error.empty()) error = NameRecords(*this, parts);
  if (error.empty()) error = EntryInline(kBodyBase, parts.message);
  if (error.empty()) error = KeepAndShow(*this, kBodyBase);
  if (error.empty()) error = WaitVoiceAndClick(*this);
  if (error.empty() && !keepPage) error = Block(Opcodes::kClearPages, tNil(""), false);
  return error;
}

// ---- anchor statements ----

std::string CplCmd::EntryAnc(std::string_view statement, bool allowEmptyName) {
  if (statement == "@" && !allowEmptyName) return std::string(kEmptyAnchor);
  const std::string_view name = statement.empty() ? statement : statement.substr(1);
  // Keys are "file@name" and files are paths, so a name must hold neither.
  if (name.find_first_of("@:/") != std::string_view::npos || !IsPosix(name)) {
    return std::string(kBadAnchor);
  }
  if (MainBank == nullptr) return std::string(kNoMainBank);
  std::string key = Join(CSc.Posix, "@").append(name);
  if (key.starts_with('/')) key.erase(0, 1);
  const int32_t index = MainBank->Dat ? MainBank->Count() : 0;
  CSc.Anc[std::string(name)] = index;
  MainBank->Anc[key] = index;
  // The key is one text literal: an expression would read "+", parentheses or a leading
  // sigil in a file or anchor name as operators and variables.
  return Block(Opcodes::kAnchor, tLit(key), true);
}

// ---- variable statements ----

std::string CplCmd::EntryVar(std::string_view statement) {
  const bool integer = statement.starts_with('%');
  LexerIfVar split;
  split.MainVar(statement.empty() ? statement : statement.substr(1));
  const bool global = split.Globe;
  size_t code = 0;
  std::string error = OperatorCode(split.Op, global, integer, statement, code);
  if (!error.empty()) return error;
  // A nameless variable would be a slot nobody can name again.
  if (split.Name.empty()) return "変数名がありません:" + std::string(statement);
  const std::string name = Join(integer ? "%" : "$", global ? "!" : "").append(split.Name);
  // Only "=" (code 0) may bring a variable into being; any other operator needs one.
  const int32_t index = AppendVariant(global, name, error, code == 0);
  if (!error.empty()) return error;
  error = Block(Opcodes::kLoadA, tRawInt(int32_t(code)), true);
  if (error.empty()) error = Block(Opcodes::kLoadB, tRawInt(index), false);
  if (!error.empty()) return error;
  const std::string value = integer ? tInt(split.rValue) : tStr(split.rValue);
  return Block(SetOpcode(integer, global), value, false);
}
