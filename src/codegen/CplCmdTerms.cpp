#include "codegen/CplCmd.h"

#include "files/ArcVkd.h"
#include "files/ResourceName.h"
#include "lib/StringLib.h"
#include "vm/OperandTags.h"

namespace {

constexpr std::string_view kTermsEmptyAnchor = "アンカー名が空です";
constexpr std::string_view kBadFileName =
    "ファイルに使えない文字(\xC2\xA5 : , ; * ? \" < > |)が存在します";
constexpr std::string_view kNoAttribute = "この命令は属性を取れません";
constexpr std::string_view kNoArchive = "クラス初期化失敗(CplCmd.Arc)";

}  // namespace

// The key a jump target names: the file with the default extension and the anchor
// ("file@a" -> "file.txt@a", "file" -> "file.txt", anything behind a second "@" dropped);
// ":file" names the file exactly as written; "@a" is an anchor of the running file.
std::string CplCmd::JumpKey(std::string_view target, std::string_view ext) {
  if (target.starts_with('@')) return std::string(target);
  if (target.starts_with(':')) {
    target.remove_prefix(1);
    ext = {};
  }
  const size_t at = target.find('@');
  std::string key = std::string(target.substr(0, at)).append(ext);
  if (at == std::string_view::npos) return key;
  const std::string_view anchor = target.substr(at + 1);
  return key.append("@").append(anchor.substr(0, anchor.find('@')));
}

std::string CplCmd::tRawInt(int32_t n) {
  TypeCode = CodeRPN::BlockInt(OperandTags::kInt, n);
  return "";
}

std::string CplCmd::tInt(int32_t n) { return tInt(StringLib::StrInt(n)); }

std::string CplCmd::tInt(std::string_view expr) { return ExprTerm(expr, Kind::Int); }

// Booleans and colours are integer expressions: their words are named constants.
std::string CplCmd::tBol(std::string_view expr) { return tInt(expr); }

std::string CplCmd::tCol(std::string_view expr) { return tInt(expr); }

std::string CplCmd::tPos(std::string_view expr) { return ExprTerm(expr, Kind::Pos); }

std::string CplCmd::tStr(std::string_view expr) { return ExprTerm(expr, Kind::Str); }

std::string CplCmd::ExprTerm(std::string_view expr, Kind kind) {
  const bool text = kind == Kind::Str;
  if (expr.empty()) {
    // An omitted attribute is 0 or the empty text.
    TypeCode = text ? CodeRPN::BlockStr(OperandTags::kStr, "")
                    : CodeRPN::BlockInt(OperandTags::kInt, 0);
    xWrap();
    return "";
  }
  TypeCode.clear();
  if (text) {
    LxRPN.LexStr(expr);
  } else {
    LxRPN.LexInt(expr);
  }
  std::string error = LxRPN.QuoError();
  if (!error.empty()) return error;
  // An expression that leaves text unread or lacks an operand is refused here: the machine
  // would stop at the first complete value and drop the rest of an author's text.
  error = text ? PsRPN.PrsStr(LxRPN.Tok) : PsRPN.PrsInt(LxRPN.Tok);
  if (!error.empty()) return error;
  error = CgRPN.GenMain(PsRPN.Tok, kind, Variants);
  if (!error.empty()) return error;
  TypeCode = CgRPN.Code;
  xWrap();
  return "";
}

// The key goes into the bytecode as one text literal, not as a text expression: "+", "(",
// ")" or a leading sigil in a file or anchor name reach the machine as written.
std::string CplCmd::tAnc(std::string_view target, std::string_view ext) {
  if (target.empty()) return std::string(kTermsEmptyAnchor);
  const std::string key = JumpKey(target, ext);
  if (!IsPosix(key)) return std::string(kBadFileName);
  return tLit(key);
}

std::string CplCmd::tLit(std::string_view text) {
  TypeCode = CodeRPN::BlockStr(OperandTags::kStr, text);
  xWrap();
  return "";
}

std::string CplCmd::tItm(std::string_view name, std::string_view ext) {
  if (name.empty()) return tRawInt(0);  // item 0: no resource
  const std::string path = ResourceName::Registered(name, ext);
  // Colour fills ("f:...") are no files: their colon is part of the name.
  if (!name.starts_with("f:") && !IsPosix(path)) return std::string(kBadFileName);
  if (Arc == nullptr) return std::string(kNoArchive);
  return tRawInt(Arc->Apd(path));
}

std::string CplCmd::tNil(std::string_view attr) {
  TypeCode.clear();
  return attr.empty() ? "" : std::string(kNoAttribute);
}

bool CplCmd::IsPosix(std::string_view path) {
  if (path.find_first_of("\\,;*?\"<>|") != std::string_view::npos) return false;
  // A colon only as the first character, where it marks a name taken without extension.
  const size_t colon = path.find(':');
  return colon == std::string_view::npos || colon == 0;
}
