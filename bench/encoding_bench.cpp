// Save containers wrap every state block of a save and the preference file; scenario files
// arrive in Shift_JIS. Each figure sits beside a plain copy of the same bytes as its baseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "lib/EncodingLib.h"
#include "lib/KernelLib.h"
#include "lib/TextEncodingLib.h"

namespace {

constexpr size_t kBytes = 1 << 20;

MemoryBlock Payload() {
  MemoryBlock block = KernelLib::Alloc(kBytes);
  for (size_t i = 0; i < kBytes; ++i) block.SetUInt8(i, uint8_t(i * 31 + 7));
  return block;
}

// A scenario page: kana, kanji and ASCII commands, as scenario files mix them.
std::string ScenarioSjis() {
  const std::string line = TextEncodingLib::TecCnvSJIS("「こんにちは、世界〜」と彼女は言った。\n@wait 100\n");
  std::string text;
  while (text.size() < kBytes) text += line;
  return text;
}

void BM_CopyBaseline(benchmark::State& state) {
  const MemoryBlock src = Payload();
  std::string dst(kBytes, '\0');
  for (auto _ : state) {
    std::memcpy(dst.data(), src.Data(), kBytes);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * kBytes));
}

void BM_EnSave(benchmark::State& state) {
  const MemoryBlock src = Payload();
  for (auto _ : state) benchmark::DoNotOptimize(EncodingLib::EnSave(src));
  state.SetBytesProcessed(int64_t(state.iterations() * kBytes));
}

void BM_EnLoad(benchmark::State& state) {
  const std::string container = EncodingLib::EnSave(Payload());
  for (auto _ : state) benchmark::DoNotOptimize(EncodingLib::EnLoad(container));
  state.SetBytesProcessed(int64_t(state.iterations() * kBytes));
}

void BM_ShiftJisToUtf8(benchmark::State& state) {
  const std::string sjis = ScenarioSjis();
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextEncodingLib::TecCnvUTF8(sjis, TextEncoding::ShiftJIS));
  }
  state.SetBytesProcessed(int64_t(state.iterations() * sjis.size()));
}

}  // namespace

BENCHMARK(BM_CopyBaseline);
BENCHMARK(BM_EnSave);
BENCHMARK(BM_EnLoad);
BENCHMARK(BM_ShiftJisToUtf8);
