/*
 * Creates the development parts and connects the compiler to the running machine. Variable tokens
 * are resolved in that machine's own stores, and its two callbacks lead back here to compile a
 * file. Both callbacks end in CompileForJump, one directly and the other through CompileAside,
 * which first sets the running bank aside.
 */
#include "compiler/DevelopMgr.h"

#include <utility>

#include "compiler/CompileEvents.h"
#include "app/Globals.h"
#include "compiler/NewOrNull.h"
#include "compiler/ThreadCompile.h"
#include "vm/BankAside.h"
#include "vm/ScenBank.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr std::string_view kNoMachine = "クラス初期化失敗(Globals.CPU)";

}  // namespace

std::string DevelopMgr::InitDevMode() {
  if (!NewOrNull(pIDE)) return "クラス初期化失敗(Dev.Init:IDEPrefs)";
  if (!NewOrNull(pVKD)) return "クラス初期化失敗(Dev.Init:VKDPrefs)";
  if (!NewOrNull(Mes)) return "クラス初期化失敗(Dev.Init:ErrMes)";
  if (!NewOrNull(Cpl)) return "クラス初期化失敗(Dev.Init:Compiler)";
  if (!NewOrNull(Ext)) return "クラス初期化失敗(Dev.Init:FileExtention)";
  // The compiler's own parts come last, and their error text is passed on as it is.
  return Cpl->Init();
}

void DevelopMgr::SeenCopy(ScenBank& dst, const ScenBank& src, std::string_view anchors) {
  dst.Dat = src.Dat;
  dst.Idx = src.Idx;
  dst.Lines = src.Lines;
  dst.AncBlock = std::string(anchors);
}

int32_t DevelopMgr::CplAppendVariant(bool global, std::string_view token) {
  std::string error;
  return Append(global, token, true, error);
}

int32_t DevelopMgr::Append(bool global, std::string_view token, bool create, std::string& error) {
  VirtualMachine* vm = Globals::CPU;
  if (vm == nullptr) {
    error = std::string(kNoMachine);
    return -1;
  }
  return VarStoreSink(vm->cV, vm->gV).Append(global, token, create, error);
}

void DevelopMgr::InstallJumpCompiler(VirtualMachine& vm, CompileEvents& events) {
  vm.CompileFile = [this, &events](std::string_view file) {
    return CompileForJump(file, events);
  };
  // No listener is captured here, because CompileAside supplies its own.
  vm.MeasureFile = [this](std::string_view file, ScenBank& bank) {
    return CompileAside(file, bank);
  };
}

std::string DevelopMgr::CompileForJump(std::string_view file, CompileEvents& events) {
  ThreadCompile job(*this, events);
  const std::string error = job.Init();
  if (!error.empty()) return error;
  job.Files.emplace_back(file);
  job.RunToEnd();
  // The caller gets only the marker; the error text itself goes through the events.
  return job.Failed() ? "cErr" : "";
}

std::string DevelopMgr::CompileAside(std::string_view file, ScenBank& bank) {
  VirtualMachine* vm = Globals::CPU;
  if (vm == nullptr) return std::string(kNoMachine);
  // A job compiles into the running bank: the running scenario waits aside meanwhile, and
  // comes back whatever the compile gave.
  BankAside aside(vm->SNA.sMain());
  // The base class ignores every event, so a failure shows only in the returned text.
  CompileEvents quiet;
  const std::string error = CompileForJump(file, quiet);
  // The result must be moved out before the function returns, when aside brings the running
  // scenario back into this same bank. This also happens after a failure, so bank then holds
  // whatever the job left.
  bank = std::move(vm->SNA.sMain());
  return error;
}
