#include "vm/ScenarioDecoder.h"

#include "app/App.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "lib/EncodingLib.h"
#include "lib/KernelLib.h"
#include "lib/StringLib.h"
#include "platform/Date.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/CSStext.h"
#include "screen/TextRenderingLib.h"
#include "screen/TextSequence.h"
#include "vm/ExprEval.h"
#include "vm/OperandTags.h"
#include "vm/ScenBank.h"
#include "vm/ScenarioArith.h"
#include "vm/VirtualMachine.h"

namespace {

using Kind = ExprToken::Kind;

// Record offsets of the operand forms: the tag of a raw integer, the length of an expression
// and its payload.
constexpr int32_t kOperand = 2;
constexpr int32_t kPayload = 7;

// An index outside the store reads as 0 or "": the compiler writes only indexes it made,
// so only a damaged bank gets here.
int32_t VarInt(const Var& v, int32_t i) {
  return i >= 0 && size_t(i) < v.vInt.size() ? v.vInt[size_t(i)] : 0;
}

std::string VarText(const Var& v, int32_t i) {
  return i >= 0 && size_t(i) < v.vStr.size() ? v.vStr[size_t(i)] : "";
}

// The value of an inline command: what stands between its first "=" and the next one.
std::string_view CommandValue(std::string_view token) {
  const size_t eq = token.find('=');
  if (eq == std::string_view::npos) return {};
  const std::string_view rest = token.substr(eq + 1);
  return rest.substr(0, rest.find('='));
}

bool IsTextKind(Kind k) { return k == Kind::Text || k == Kind::LocalText || k == Kind::GlobalText; }

}  // namespace

int32_t ScenarioDecoder::RawInt(const ScenBank& bank) const {
  const int32_t line = vm_.tLine;
  const uint8_t tag = bank.Byte(line, kOperand);
  using namespace OperandTags;
  if (tag == kInt) return bank.Byte(line, kOperand + 1);
  if (tag != kInt + kWide16 && tag != kInt + kWide32) return 0;
  uint32_t v = 0;
  const int width = tag == kInt + kWide16 ? 2 : 4;
  for (int i = 0; i < width; ++i) v |= uint32_t(bank.Byte(line, kOperand + 1 + i)) << (8 * i);
  return width == 2 ? int32_t(int16_t(v)) : int32_t(v);
}

std::string ScenarioDecoder::Itm(const ScenBank& bank) const {
  const int32_t item = RawInt(bank);
  const std::vector<std::string>* names = Globals::DSK ? &Globals::DSK->Arc.Path : nullptr;
  if (!names || item < 0 || size_t(item) >= names->size()) return "";
  return (*names)[size_t(item)];
}

int32_t ScenarioDecoder::SignedLong(const ScenBank& bank) const {
  const int32_t magnitude = bank.Long(vm_.tLine, kOperand + 1);
  return bank.Byte(vm_.tLine, kOperand) == 0 ? -magnitude : magnitude;
}

MemoryBlock ScenarioDecoder::GetBlock(const ScenBank& bank, int32_t i) const {
  const int32_t length = bank.Long(i, kOperand);
  return MemoryBlock::FromBytes(bank.Strg(i, kPayload, length));
}

const std::vector<ExprToken>& ScenarioDecoder::Parse(const ScenBank& bank) {
  // Runs for almost every instruction: the payload and the tokens reuse their storage.
  const int32_t line = vm_.tLine;
  payload_.assign(bank.Raw(line, kPayload, bank.Long(line, kOperand)));
  EncodingLib::EnStrInPlace(payload_);
  ExprToken::Parse(payload_, tokens_);
  return tokens_;
}

void ScenarioDecoder::RefreshGlobals() {
  // The file is the reference for global values; flags read since it was last written are
  // kept, not dropped with the reload. A file that memory already holds is not read again.
  vm_.Ini.Load();
}

const Var& ScenarioDecoder::StoreOf(const ExprToken& t) {
  if (!t.IsGlobal()) return vm_.cV;
  RefreshGlobals();
  return vm_.gV;
}

int32_t ScenarioDecoder::TokenInt(const ExprToken& t) {
  switch (t.kind) {
    case Kind::System: return CmdInt(uint16_t(t.Value));
    case Kind::Integer: return t.Value;
    case Kind::LocalInt:
    case Kind::GlobalInt: return VarInt(StoreOf(t), t.Value);
    default: return ExprEval::TextToInt(TokenText(t, true));
  }
}

std::string ScenarioDecoder::TokenText(const ExprToken& t, bool intMode) {
  switch (t.kind) {
    case Kind::Operator:
    case Kind::Text: return t.Text;
    case Kind::System: return SystemText(uint16_t(t.Value), intMode);
    case Kind::Integer: return StringLib::StrInt(t.Value);
    case Kind::LocalText:
    case Kind::GlobalText: return VarText(StoreOf(t), t.Value);
    default: return StringLib::StrInt(TokenInt(t));
  }
}

void ScenarioDecoder::Tokenizer(std::vector<std::string>& tokens, const MemoryBlock& block,
                                bool intMode) {
  for (const ExprToken& t : ExprToken::Parse(block.Bytes())) tokens.push_back(TokenText(t, intMode));
}

int32_t ScenarioDecoder::Int(const ScenBank& bank) {
  const std::vector<ExprToken>& tokens = Parse(bank);
  if (tokens.size() == 1) {
    const ExprToken& t = tokens[0];
    return t.kind == Kind::Operator ? 0 : TokenInt(t);
  }
  std::vector<ExprEval::IntTerm>& terms = terms_;
  terms.clear();
  for (const ExprToken& t : tokens) {
    // A text that is exactly one operator character acts as that operator.
    if (t.kind == Kind::Operator || IsTextKind(t.kind)) {
      terms.push_back(ExprEval::TermOf(TokenText(t, true)));
    } else {
      terms.push_back({0, TokenInt(t)});
    }
  }
  std::string error;
  const int32_t value = ExprEval::IntOfTerms(terms, error);
  if (!error.empty() && vm_.yErr.empty()) vm_.yErr = error;
  return value;
}

platform::Color ScenarioDecoder::Col(const ScenBank& bank) { return KernelLib::ItoC(Int(bank)); }

std::string ScenarioDecoder::Str(const ScenBank& bank) {
  const std::vector<ExprToken>& tokens = Parse(bank);
  if (tokens.size() == 1) return TokenText(tokens[0], false);
  std::vector<std::string> texts;
  texts.reserve(tokens.size());
  for (const ExprToken& t : tokens) texts.push_back(TokenText(t, false));
  return ExprEval::Str(texts);
}

int32_t ScenarioDecoder::CmdInt(uint16_t code) {
  using namespace ScenarioArith;
  const platform::Date now = code >= 0x10E0 && code <= 0x10E5 ? platform::Date::Now() : platform::Date{};
  switch (code) {
    case 0x1030: return 0;  // &l
    case 0x1031: return Div(Sub(PosScr, PosImg), 2);  // &c
    case 0x1032: return Sub(PosScr, PosImg);  // &r
    case 0x1033: return Sub(Div(PosScr, 4), Div(PosImg, 2));  // &lc
    case 0x1034: return Sub(Mul(Div(PosScr, 4), 3), Div(PosImg, 2));  // &rc
    case 0x10E0: return now.Year;
    case 0x10E1: return now.Month;
    case 0x10E2: return now.Day;
    case 0x10E3: return now.Hour;
    case 0x10E4: return now.Minute;
    case 0x10E5: return now.Second;
    case 0x10E8: return 11;  // the system the games were written for
    case 0x10F0: return App::Vers.Appl / 100;
    case 0x10F1: return App::Vers.Appl % 100;
    case 0x10FF: return Globals::DSK && Globals::DSK->IsVKD ? 0 : 1;
    case 0x4800: return RandomValue();
    case 0x7000: return TrackPosition(0);  // &bgm.position
    case 0x7010: return TrackPosition(1);  // &se.position
    case 0x7020: return TrackPosition(2);  // &snd.position
    case 0x7800: return Globals::WND ? Globals::WND->Video1.VRpan : 0;  // &mov.pan
    case 0x7801: return Globals::WND ? Globals::WND->Video1.VRTilt : 0;  // &mov.tilt
    case 0x4900: return vm_.TimerElapsed();
    case 0x1190: return Globals::RAM && Globals::RAM->SAVE->LBuf.Status ? 1 : 0;  // &loadbuffer.status
    case 0x1191: return Globals::RAM && Globals::RAM->SAVE->LBuf.IsCur ? 1 : 0;  // &loadbuffer.iscurrent
    case 0x11EF: return Globals::CTL && Globals::CTL->MenBGetVisibleAll() ? 1 : 0;  // &menu.allbutton.visible
    default: return 0;
  }
}

// A text value reads as its text; an integer value, in a text as in a number, as its decimal
// digits, as an integer variable does ("今年は" + *system.year + "年").
std::string ScenarioDecoder::SystemText(uint16_t code, bool intMode) {
  if (!intMode) {
    std::optional<std::string> text = CmdText(code);
    if (text) return *std::move(text);
  }
  return StringLib::StrInt(CmdInt(code));
}

std::string ScenarioDecoder::CmdStr(uint16_t code) { return CmdText(code).value_or(""); }

std::optional<std::string> ScenarioDecoder::CmdText(uint16_t code) {
  const MemoryMgr* ram = Globals::RAM;
  switch (code) {
    case 0x10F2: return StringLib::FormatVers(App::Vers.Appl);
    case 0x2800: return ram ? ram->VMAC->Inputed : "";
    case 0x4C03: return ram ? ram->PLYR->LstName.Value : "";
    case 0x4C04: return ram ? ram->PLYR->FstName.Value : "";
    case 0x70FF: return MusicTitle();
    case 0x1890: return ram ? ram->SAVE->LBuf.Com : "";  // &loadbuffer.txt
    case 0x1891: return ram ? ram->SAVE->GetSaveDate(ram->SaveSet->DateFormat) : "";  // &loadbuffer.date
    case 0x1892: return ram ? ram->SAVE->GetSaveDate("Y年m月d日") : "";  // &loadbuffer.shortdate
    case 0x1893: return ram ? ram->SAVE->GetSaveDate("H時i分s秒") : "";  // &loadbuffer.shorttime
    default: return std::nullopt;
  }
}

int32_t ScenarioDecoder::TrackPosition(int32_t track) {
  return Globals::AUD ? Globals::AUD->GetPosition(track) : 0;
}

std::string ScenarioDecoder::MusicTitle() {
  const AudioMgr* audio = Globals::AUD;
  return audio && audio->Tr[0].Snd ? audio->Tr[0].Snd->IDv1 : "";
}

int32_t ScenarioDecoder::RandomValue() {
  if (!Globals::Rndm || !Globals::RAM) return 0;
  return Globals::Rndm->LessThan(int64_t(Globals::RAM->VMAC->RndMax) + 1);
}

void ScenarioDecoder::Txt(const ScenBank& bank, TextSequence* seq, const CSStext& style) {
  if (!seq) return;
  const std::vector<ExprToken>& outer = Parse(bank);
  // One text literal whose bytes are the message's own token stream.
  const bool literal =
      !payload_.empty() && OperandTags::Is(uint8_t(payload_[0]), OperandTags::kStr);
  if (!literal || outer.empty() || outer[0].kind != Kind::Text) {
    return;
  }
  const std::vector<ExprToken> inner = ExprToken::Parse(outer[0].Text);
  for (const ExprToken& t : inner) ApplyTextToken(TokenText(t, false), *seq, style);
}

void ScenarioDecoder::ApplyTextToken(const std::string& token, TextSequence& seq,
                                     const CSStext& style) {
  const std::string_view head = std::string_view(token).substr(0, 2);
  if (head == "&s") {
    // Within the sizes a save keeps for the running text (TextPen), so a load draws the page
    // as it was played.
    seq.TmpSize = CSStext::Kept(&CSStext::fSize, ExprEval::TextToInt(CommandValue(token)));
  } else if (head == "&t") {
    seq.TmpSize = style.fSize;
  } else if (head == "&c") {
    seq.TmpColor = KernelLib::ItoC(ExprEval::TextToInt(CommandValue(token)));
  } else if (head == "&d") {
    seq.TmpColor = style.fColor;
  } else if (head == "&r") {
    TextRenderingLib::TSeqApdRb(seq, style, CommandValue(token));
  } else {
    const std::string named = Globals::RAM ? Globals::RAM->PLYR->Replace(token) : token;
    TextRenderingLib::TSeqApd(seq, style, StringLib::StrZenkakuAll(named));
  }
}
