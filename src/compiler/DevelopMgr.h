#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "codegen/CplCmd.h"
#include "codegen/VariableNames.h"
#include "compiler/Compiler.h"
#include "compiler/IDEPrefs.h"
#include "compiler/IntlCompile.h"
#include "compiler/VKDPrefs.h"

class CompileEvents;
class ScenBank;
class VirtualMachine;

// Everything the development mode needs beyond the player: the compiler's long-lived parts,
// the packaging options, the development window's settings, the message builder and the
// default file extensions. A packaged game has the manager too, with every part left empty.
//
// It is also the compiler's variable registry: a variable comes into being in the running
// machine's store the first time the compiled text names it, so the index in the bytecode is
// the slot the machine reads.
class DevelopMgr : public VariantSink {
 public:
  std::unique_ptr<IntlCompile> Mes;
  std::unique_ptr<IDEPrefs> pIDE;
  std::unique_ptr<VKDPrefs> pVKD;
  std::unique_ptr<Compiler> Cpl;
  // The extensions that *Format in setting.txt sets; they stay in force for every later
  // compile of the run, also one-file compiles that do not read setting.txt.
  std::unique_ptr<FileExtention> Ext;

  // Makes the development-mode parts in a fixed order; "" or the text of the first part that
  // could not be made (the parts made before it stay).
  std::string InitDevMode();

  // dst gets copies of src's code, index and source lines (a missing block stays missing)
  // and the given anchor block: how a running bank is parked while a menu scenario runs.
  static void SeenCopy(ScenBank& dst, const ScenBank& src, std::string_view anchors);

  // The index of a variable token ("%x", "%!x", "$x", "$!x") in the running machine's global
  // store when `global` is set, else its local store, made there when new. -1 for a name the
  // store refuses, whose text is left in the store's Err, or when no machine runs.
  int32_t CplAppendVariant(bool global, std::string_view token);
  // The same for the code generator, with the store's error text.
  int32_t Append(bool global, std::string_view token, bool create,
                 std::string& error) override;

  // Lets the machine's jumps into another scenario file compile that file first, and its
  // loads compile a saved file aside (CompileAside) to place the save. A failed
  // compile is reported through the events and makes the jump answer "cErr". The manager and
  // the listener must outlive the machine's use of it, as both do for the whole run.
  void InstallJumpCompiler(VirtualMachine& vm, CompileEvents& events);
  // One compile job of one file, run to its end; "", "cErr" after a reported failure, or the
  // text of a job that could not be prepared.
  std::string CompileForJump(std::string_view file, CompileEvents& events);
  // The same job into `bank`, the running bank left as it was and no failure shown, so that
  // a save of that file can be placed before a load leaves the scene; "" or the failure.
  std::string CompileAside(std::string_view file, ScenBank& bank);
};
