// Message text on screen: every time a message is shown and every time a layer's text or a
// button's label is drawn, its characters are laid out again (TextRenderingLib::TSeqCalcPos),
// in one pass over the characters, one alignment pass per line and one measurement of the
// font's ascent per line. The page is 200 characters of kanji, kana and punctuation with
// ruby and line breaks, laid out horizontally and vertically. The baseline appends the same
// characters to a fresh sequence, the work that precedes every first layout.
//
// Drawing (TextRenderingLib::DrawStrTo) then puts every character of the laid-out page on a
// picture, with its drop shadow and its ruby, as a message window does on every redraw; the
// page is laid out once beforehand.
//
// Fonts are measured through the GUI toolkit, so this program makes the application object
// itself before it runs the benchmarks, headless unless the caller asked for a display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "files/PrText.h"
#include "lib/FontsLib.h"
#include "platform/Picture.h"
#include "platform/TextPainter.h"
#include "screen/TextDraw.h"
#include "screen/TextLayout.h"
#include "screen/TextRenderingLib.h"

namespace {

using namespace TextRenderingLib;

constexpr int kPageChars = 200;
constexpr const char* kFont = "IPAGothic";

// The scenario's pieces of one page: plain text (with "/" for line breaks) and "base:ruby".
struct Piece {
  bool ruby;
  const char* text;
};
constexpr Piece kPieces[] = {
    {false, "「こんにちは。今日はいい天気ですね」と、"},
    {true, "彼女:かのじょ"},
    {false, "は窓の外を見ながら言った。/"},
    {false, "ぼくは少し考えてから、ゆっくりと頷いた。……そうだね、散歩にでも行こうか。/"},
    {true, "紫陽花:あじさい"},
    {false, "の咲く小道を抜けると、古い"},
    {true, "神社:じんじゃ"},
    {false, "が見えてくる。ちょっと寄っていこう――そう言いかけて、やめた。/"},
};

CSStext Style(int32_t dir) {
  CSStext style;
  CSSInitialize(style);
  style.Dir = dir;
  style.AlignV = dir == 1 ? 0 : 2;  // as the direction command sets it
  return style;
}

// Appends pieces, round and round, until the page holds exactly kPageChars characters.
void AppendPage(TextSequence& seq, const CSStext& style) {
  for (size_t p = 0; seq.Char.size() < size_t(kPageChars); p = (p + 1) % std::size(kPieces)) {
    const Piece& piece = kPieces[p];
    if (piece.ruby) {
      TSeqApdRb(seq, style, piece.text);
    } else {
      TSeqApd(seq, style, piece.text);
    }
  }
  seq.Char.resize(size_t(kPageChars));
}

TextSequence Page(const CSStext& style) {
  TextSequence seq = TSeqNew(style, kFont);
  AppendPage(seq, style);
  return seq;
}

// Measuring fonts needs the font library open for the length of a benchmark.
struct Fonts {
  Fonts() { FontsLib::InitFontsLib(); }
  ~Fonts() { FontsLib::CloseFontsLib(); }
};

void BM_LayoutAppendBaseline(benchmark::State& state) {
  const CSStext style = Style(0);
  for (auto _ : state) {
    TextSequence seq = TSeqNew(style, kFont);
    AppendPage(seq, style);
    benchmark::DoNotOptimize(seq.Char.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPageChars);
}

void LayOut(benchmark::State& state, int32_t dir, int32_t width, int32_t height) {
  const Fonts fonts;
  const CSStext style = Style(dir);
  TextSequence seq = Page(style);
  const std::string wrap(PrText::kDefaultWrap);
  for (auto _ : state) {
    TSeqCalcPos(seq, style, wrap, width, height);
    benchmark::DoNotOptimize(seq.Char.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPageChars);
  state.counters["lines"] = double(dir == 1 ? (width - seq.PtrY) / 36 : seq.PtrY / 36);
}

// A message window of 760 x 300: about 31 characters to a line, 8 lines.
void BM_LayoutHorizontal(benchmark::State& state) { LayOut(state, 0, 760, 300); }
// A vertical window of 440 x 560: 23 characters to a column, 10 columns.
void BM_LayoutVertical(benchmark::State& state) { LayOut(state, 1, 440, 560); }

void Draw(benchmark::State& state, int32_t dir, int32_t width, int32_t height) {
  const Fonts fonts;
  const CSStext style = Style(dir);
  TextSequence seq = Page(style);
  TSeqCalcPos(seq, style, PrText::kDefaultWrap, width, height);
  platform::Picture picture = platform::Picture::Create(width, height, {32, 48, 96});
  platform::TextPainter g(picture);
  g.TextFont = kFont;
  for (auto _ : state) {
    for (StyledChar& c : seq.Char) DrawStrTo(g, c, dir, 0, 0);
    benchmark::DoNotOptimize(picture.Pixel(0, 0));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPageChars);
}

void BM_DrawHorizontal(benchmark::State& state) { Draw(state, 0, 760, 300); }
void BM_DrawVertical(benchmark::State& state) { Draw(state, 1, 440, 560); }

}  // namespace

BENCHMARK(BM_LayoutAppendBaseline);
BENCHMARK(BM_LayoutHorizontal);
BENCHMARK(BM_LayoutVertical);
BENCHMARK(BM_DrawHorizontal);
BENCHMARK(BM_DrawVertical);
