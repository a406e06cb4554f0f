#pragma once

// A command code generator wired to services of its own, as a compile job wires it to the
// development manager's: a variable registry over two local stores, an archive list for
// resource numbers, a main bank for anchors and the default extensions. The command lines go
// through the lexer and the alias table as the command interpreter sends them, so a test
// states a line as an author writes it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "codegen/CplCmd.h"
#include "compiler/LexerCmd.h"
#include "compiler/ParserAlias.h"
#include "files/ArcVkd.h"
#include "support/ScenarioAsm.h"
#include "vm/ScenBank.h"
#include "vm/Var.h"

namespace testsupport {

struct Codegen {
  Var local;
  Var global;
  VarStoreSink variants{local, global};
  ArcVkd arc;
  ScenBank mainBank;
  FileExtention ext;
  CplCmd gen;
  LexerCmd lx;

  Codegen() {
    gen.Variants = &variants;
    gen.Arc = &arc;
    gen.MainBank = &mainBank;
    gen.Ext = &ext;
  }
  Codegen(const Codegen&) = delete;
  Codegen& operator=(const Codegen&) = delete;

  // Splits a command line given without its "&" or "*" and, when it names no member, lets
  // the alias table turn a short word into class and member, as the command interpreter
  // does before it picks the generator.
  const LexerCmd& Lex(std::string_view line) {
    lx.Main(line);
    if (lx.Mtd.empty()) {
      const std::string word = lx.Cls;  // the alias table overwrites the class in place
      ParserAlias().CmdCls(word, lx.Cls, lx.Mtd, line);
    }
    return lx;
  }

  // The generated unit: empty when the line wrote no record.
  std::string Records() const { return std::string(gen.sDat.Bytes()); }
  std::string Offsets() const { return std::string(gen.sTbl.Bytes()); }
};

// The unit's records and offsets both equal those the assembler writes for `want`.
inline testing::AssertionResult UnitIs(const Codegen& cg, const asmb::Program& want) {
  ScenBank bank;
  want.Into(bank);
  if (cg.Records() != bank.Dat.Bytes()) {
    return testing::AssertionFailure() << "records differ (" << cg.Records().size()
                                       << " bytes, want " << bank.Dat.Size() << ")";
  }
  if (cg.Offsets() != bank.Idx.Bytes()) return testing::AssertionFailure() << "offsets differ";
  return testing::AssertionSuccess();
}

class CodegenFixture : public testing::Test {
 protected:
  Codegen cg;
};

}  // namespace testsupport
