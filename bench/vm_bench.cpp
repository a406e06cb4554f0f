// The interpreter's speed on the records that make up most of a scenario's control flow:
// register loads, integer assignments with arithmetic, conditions and jumps. The baseline
// reads the same records' opcodes without executing them.
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "support/ScenarioAsm.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

namespace {

using asmb::Expr;
using asmb::Int;
using asmb::Op;
using namespace Opcodes;

constexpr int kBlocks = 200;

// kBlocks blocks of: %i += 1; %x = %i * 3 + 7; if %x > 0 then %y = %x % 5; jump to the next
// block's anchor (a different target each time, as a real scenario's jumps are).
asmb::Program Loop(int32_t i, int32_t x, int32_t y) {
  asmb::Program p;
  for (int b = 0; b < kBlocks; ++b) {
    const std::string anchor = "main.txt@b" + std::to_string(b);
    p.Anchor(anchor).Rec(kAnchor, Expr(asmb::Text(anchor)));
    p.Rec(kLoadA, asmb::RawInt(1)).Rec(kLoadB, asmb::RawInt(i)).Rec(kSetInt, Expr(Int(1)));
    p.Rec(kLoadA, asmb::RawInt(0)).Rec(kLoadB, asmb::RawInt(x))
        .Rec(kSetInt, Expr(asmb::LocalInt(i) + Int(3) + Op('*') + Int(7) + Op('+')));
    p.Rec(kLoadA, asmb::RawInt(12)).Rec(kLoadB, asmb::RawInt(x)).Rec(kIfInt, Expr(Int(0)));
    p.Rec(kLoadA, asmb::RawInt(0)).Rec(kLoadB, asmb::RawInt(y))
        .Rec(kSetInt, Expr(asmb::LocalInt(x) + Int(5) + Op('%')));
    p.Rec(kEndIf);
    p.Rec(kJump, Expr(asmb::Text("@b" + std::to_string(b + 1))));
  }
  p.Anchor("main.txt@b" + std::to_string(kBlocks)).Rec(kHalt);
  return p;
}

struct Machine {
  Machine() {
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::DSK = &files;
    i = vm.cV.vIndex("%i", true);
    x = vm.cV.vIndex("%x", true);
    y = vm.cV.vIndex("%y", true);
    Loop(i, x, y).Into(vm.SNA.sMain());
  }
  ~Machine() {
    Globals::CPU = nullptr;
    Globals::RAM = nullptr;
    Globals::DSK = nullptr;
  }
  VirtualMachine vm;
  MemoryMgr ram;
  FileMgr files;
  int32_t i = 0, x = 0, y = 0;
};

void BM_ReadOpcodesBaseline(benchmark::State& state) {
  Machine m;
  const ScenBank& bank = m.vm.SNA.sMain();
  for (auto _ : state) {
    uint32_t sum = 0;
    for (int32_t line = 0; line < bank.Count(); ++line) {
      uint8_t group = 0, sub = 0;
      m.vm.SNA.GetCmd(bank, line, group, sub);
      sum += group + sub;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * m.vm.SNA.sMain().Count());
}

void BM_RunRecords(benchmark::State& state) {
  Machine m;
  for (auto _ : state) {
    m.vm.tLine = 0;
    m.vm.Main();
  }
  if (!m.vm.yErr.empty()) state.SkipWithError(m.vm.yErr.c_str());
  state.SetItemsProcessed(state.iterations() * (m.vm.SNA.sMain().Count() - 1));
}

void BM_EvaluateExpression(benchmark::State& state) {
  Machine m;
  asmb::Program p;
  p.Rec(kEvalA, Expr(asmb::LocalInt(m.i) + Int(3) + Op('*') + Int(7) + Op('+')));
  p.Into(m.vm.SNA.sMain());
  m.vm.tLine = 0;
  for (auto _ : state) benchmark::DoNotOptimize(m.vm.Dec.Int(m.vm.SNA.sMain()));
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_ReadOpcodesBaseline);
BENCHMARK(BM_RunRecords);
BENCHMARK(BM_EvaluateExpression);
