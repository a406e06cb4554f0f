#pragma once

// A command code generator wired to services of its own, as a compile job wires it to the
// development manager's: a variable registry over two local stores, an archive list for
// resource numbers, a main bank for anchors and the default extensions. The command lines go
// through the lexer and the alias table as the command interpreter sends them, so a test
// states a line as an author writes it. Beside it, the ways the generator tests state the
// records a unit must hold and check a run of lines against them.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codegen/CplCmd.h"
#include "compiler/CodeClass.h"
#include "compiler/LexerCmd.h"
#include "compiler/ParserAlias.h"
#include "files/ArcVkd.h"
#include "lib/MemoryBlock.h"
#include "support/ScenarioAsm.h"
#include "vm/ScenBank.h"
#include "vm/Var.h"

namespace testsupport {

// ---- operands and records ----

using asmb::Num;
// A message or layer text operand: the text reader's token stream as one wrapped text literal.
inline std::string Txt(const std::string& inner) { return asmb::Inline(inner); }

// One record as a test states it: the opcode and the operand bytes.
struct Rec {
  uint16_t op;
  std::string operand;
};

// The records a unit holds, stated one by one or built with the assembler.
class Unit {
 public:
  Unit() = default;
  Unit(std::initializer_list<Rec> records) { Add(records); }
  Unit(const std::vector<Rec>& records) { Add(records); }
  Unit(asmb::Program program) : program_(std::move(program)) {}

  const asmb::Program& Program() const { return program_; }
  bool Empty() const { return program_.Count() == 0; }

 private:
  void Add(std::span<const Rec> records) {
    for (const Rec& r : records) program_.Rec(r.op, r.operand);
  }

  asmb::Program program_;
};

// The record an earlier line left in the unit, and the unit holding only it: a generator
// must restart the unit, so the record shows wherever one appended to it, and it alone
// remains where a line wrote nothing.
inline constexpr uint16_t kLeftover = 0x1F00;
inline const Unit kStale{asmb::Program().Rec(kLeftover)};

// A line that compiles into the unit `want`.
struct Case {
  std::string line;
  Unit want;
};

// A line refused with `error`, having written the records `written` before it (none unless
// given).
struct ErrorCase {
  std::string line;
  std::string error;
  Unit written = Unit();
};

// The error texts of the generators that many lines end in.
inline const std::string kBadMember = "文法エラー（ドット以降）";
inline const std::string kNoAttribute = "この命令は属性を取れません";
inline const std::string kParens = "数式の括弧の数が合いません";
inline const std::string kNotInteger = "整数系属性に文字を含んだ項は使えません: ";
inline const std::string kBadFileName = "ファイルに使えない文字(¥ : , ; * ? \" < > |)が存在します";
inline const std::string kEmptyAnchor = "アンカー名が空です";

// The 32-bit offsets of a record table.
inline std::vector<uint32_t> Offsets(const MemoryBlock& table) {
  std::vector<uint32_t> out;
  for (size_t at = 0; table.Has(at, 4); at += 4) out.push_back(table.UInt32Value(at));
  return out;
}

// ---- the generator ----

// The generators of the command classes that take the line as it is, by class code. The
// audio classes (0x70 to 0x72), the selection classes (0x3A, 0x3B) and the default text
// settings (0xAA) take it with something more.
struct ClassGenerator {
  int32_t code;
  std::string (CplCmd::*generate)(const LexerCmd&, std::string_view);
};

inline constexpr ClassGenerator kClassGenerators[] = {
    {0x18, &CplCmd::mVmSave},  {0x1A, &CplCmd::mVmSvLB},  {0x20, &CplCmd::mVmWait},
    {0x30, &CplCmd::mVmJmp},   {0x80, &CplCmd::mLay},     {0x88, &CplCmd::mLys},
    {0x8A, &CplCmd::mLyAnim},  {0x8B, &CplCmd::mLyScrl},  {0x90, &CplCmd::mDraw},
    {0x98, &CplCmd::mDrShak},  {0x99, &CplCmd::mDrFlsh},  {0xA0, &CplCmd::mMsBody},
    {0xA1, &CplCmd::mMsHead},  {0xA8, &CplCmd::mMes},     {0xB0, &CplCmd::mMsCurs},
    {0xE0, &CplCmd::mSyWnd},   {0xE1, &CplCmd::mSyMenu},  {0xF0, &CplCmd::mSyGame},
    {0xF1, &CplCmd::mSyForm},  {0xF2, &CplCmd::mSyDefn},  {0xF8, &CplCmd::mVmPlyr},
};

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

  // Compiles one command line (without "&" or "*") as the command interpreter does: lexed,
  // aliases resolved and handed to the generator of its class code. A word of no class is a
  // shorthand when it starts with "ez", and otherwise one of the plain command words.
  std::string Compile(std::string_view line) {
    const LexerCmd& cmd = Lex(line);
    const int32_t code = CodeClass().Main(cmd.Cls);
    for (const ClassGenerator& c : kClassGenerators) {
      if (c.code == code) return (gen.*c.generate)(cmd, line);
    }
    if (code >= 0x70 && code <= 0x72) return gen.mAudio(cmd, line, code - 0x70);
    if (code == 0x3A || code == 0x3B) return gen.mSelBut(cmd, line, code == 0x3B);
    if (code == 0xAA) return gen.mVmText(cmd, std::string(line));
    if (code != 0) {
      ADD_FAILURE() << "no generator of class " << code << ": " << line;
      return "";
    }
    return cmd.Cls.starts_with("ez") ? gen.mEz(cmd, line) : gen.mEtc(cmd, line);
  }

  // The default extensions as a game's setting.txt usually declares them.
  void DeclareExtensions() {
    ext = {.BGM = ".ogg", .Img = ".png", .SND = ".wav", .Txt = ".txt", .Vic = ".voice"};
  }

  // Leaves the record of kStale in the unit, as an earlier line would have.
  void Stale() { gen.xOldGenerator(kLeftover, "", true); }

  // Compiles the line after an earlier one left its record in the unit.
  std::string Run(std::string_view line) {
    Stale();
    return Compile(line);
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

inline testing::AssertionResult UnitIs(const Codegen& cg, const Unit& want) {
  return UnitIs(cg, want.Program());
}

// A test with a generator of its own, on top of `Base` (a test of a running game, say).
template <typename Base = testing::Test>
class CodegenTest : public Base {
 protected:
  std::string Compile(std::string_view line) { return cg.Compile(line); }
  std::string Run(std::string_view line) { return cg.Run(line); }

  // Each line compiles, after an earlier one left its record, into exactly its unit: the
  // line's first record restarted the unit.
  void ExpectUnits(std::span<const Case> cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(Run(c.line), "") << c.line;
      EXPECT_TRUE(UnitIs(cg, c.want)) << c.line;
    }
  }
  void ExpectUnits(std::initializer_list<Case> cases) { ExpectUnits(Span(cases)); }

  // Each line, compiled after an earlier one left its record, is refused with its error. The
  // records it wrote before the error restarted the unit (which the compile job then drops);
  // a line that wrote none left the earlier record alone.
  void ExpectErrors(std::span<const ErrorCase> cases) {
    for (const ErrorCase& c : cases) {
      EXPECT_EQ(Run(c.line), c.error) << c.line;
      EXPECT_TRUE(UnitIs(cg, c.written.Empty() ? kStale : c.written)) << c.line;
    }
  }
  void ExpectErrors(std::initializer_list<ErrorCase> cases) { ExpectErrors(Span(cases)); }

  Codegen cg;

 private:
  template <typename T>
  static std::span<const T> Span(std::initializer_list<T> list) {
    return {list.begin(), list.size()};
  }
};

using CodegenFixture = CodegenTest<>;

}  // namespace testsupport
