#include "screen/TextRenderingLib.h"

#include "lib/Utf8.h"

namespace TextRenderingLib {

namespace {

// The scenario writes line breaks as "/"; the layout knows them by code 13.
constexpr std::string_view kLineBreakMark = "/";
constexpr std::string_view kLineBreak = "\r";
constexpr char kRubyMark = ':';

StyledChar NewChar(const TextSequence& seq, const CSStext& style, std::string_view ch) {
  StyledChar c;
  c.Text = ch == kLineBreakMark ? kLineBreak : ch;
  c.TextSize = seq.TmpSize;
  c.tColor = seq.TmpColor;
  c.tShadow = style.fShadow;
  c.tStyle = style.fStyle;
  return c;
}

// The part of the text before the first ":" and the part between the first and the second.
void SplitRuby(std::string_view text, std::string_view& base, std::string_view& ruby) {
  const size_t colon = text.find(kRubyMark);
  base = text.substr(0, colon);
  ruby = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  ruby = ruby.substr(0, ruby.find(kRubyMark));
}

// Code points below 32 are line breaks and other control characters; their UTF-8 form is
// that single byte, and every longer character starts with a byte of 0xC0 or more.
bool IsPrintable(const StyledChar& c) { return !c.Text.empty() && uint8_t(c.Text[0]) > 31; }

}  // namespace

void CSSInitialize(CSStext& style) {
  style.fSize = 24;
  style.fStyle = 1;
  style.Dir = 0;
  style.lHeight = 36;
  style.fSpacing = 0;
  style.fColor = {255, 255, 255};
  style.fShadow = {0, 0, 0};
  style.AlignH = 1;
  style.pTop = style.pBottom = style.pLeft = style.pRight = 0;
  style.AlignV = 2;
  style.lBreak = 0;
}

CSStext CSSNewCopyFrom(const CSStext& style) { return style; }

TextSequence TSeqNew(const CSStext& style, std::string_view fontName) {
  TextSequence seq;
  seq.DrawFont = fontName;
  seq.TmpColor = style.fColor;
  seq.TmpSize = style.fSize;
  return seq;
}

void TSeqApd(TextSequence& seq, const CSStext& style, std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const std::string_view ch = Utf8::CharAt(text, at);
    seq.Char.push_back(NewChar(seq, style, ch));
    at += ch.size();
  }
}

void TSeqApdRb(TextSequence& seq, const CSStext& style, std::string_view text) {
  std::string_view base, ruby;
  SplitRuby(text, base, ruby);
  const size_t first = seq.Char.size();
  TSeqApd(seq, style, base);
  if (first == seq.Char.size()) return;
  seq.Char[first].RbStr = ruby;
  // One character was appended for each of the base.
  seq.Char[first].RbLen = int32_t(seq.Char.size() - first);
}

void TSeqClear(TextSequence& seq) {
  seq.Char.clear();
  seq.IndentX0 = seq.IndentX = seq.IndentY = 0;
  seq.LineWidth = seq.LineHeightMax = 0;
  seq.PtrX = seq.PtrY = 0;
  seq.LineFeeded = false;
}

void TSeqCpyTmp(TextSequence& dst, const TextSequence& src) {
  dst.TmpColor = src.TmpColor;
  dst.TmpShadow = src.TmpShadow;
  dst.TmpSize = src.TmpSize;
}

int32_t TSeqGetLen(const TextSequence* seq) {
  return seq == nullptr ? -1 : int32_t(seq->Char.size()) - 1;
}

std::string TSeqGetRawTxt(const TextSequence* seq) {
  std::string out;
  if (seq == nullptr) return out;
  for (const StyledChar& c : seq->Char) {
    if (IsPrintable(c)) out += c.Text;
  }
  return out;
}

}  // namespace TextRenderingLib
