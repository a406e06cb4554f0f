#pragma once

// The compiler's driver as a running development game has it: the machine, the settings
// registry and the file manager of GameFixture, the development manager with its compiler
// parts, and a compile job whose generator is wired to them. Events are recorded as text
// lines, records as their bytes, so that a test states what it expects in readable form.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/CplCmd.h"
#include "compiler/CompileEvents.h"
#include "compiler/CompileLine.h"
#include "compiler/DevelopMgr.h"
#include "compiler/ThreadCompile.h"
#include "lib/StringLib.h"
#include "support/FixtureGames.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"
#include "vm/ScenBank.h"

namespace driver {

// Every event as one line: its name and its arguments.
class EventLog : public CompileEvents {
 public:
  std::vector<std::string> lines;

  void SetTrans(int32_t position) override { Add("SetTrans " + StringLib::StrInt(position)); }
  void SetTransMax(int32_t maximum) override { Add("SetTransMax " + StringLib::StrInt(maximum)); }
  void SetFiles(int32_t index, const std::string& status) override {
    Add("SetFiles " + StringLib::StrInt(index) + " " + status);
  }
  void SetFilesMax(int32_t last) override { Add("SetFilesMax " + StringLib::StrInt(last)); }
  void Completed() override { Add("Completed"); }
  void CompletedAll() override { Add("CompletedAll"); }
  void Error(const std::string& text) override { Add("Error " + text); }

  // The lines that begin with `prefix`, in order.
  std::vector<std::string> With(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
  }

 private:
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

// The records of a unit or a bank, each as its bytes: record k runs from offset k to offset
// k + 1 (the last to the end of the bytes).
inline std::vector<std::string> RecordsOf(const MemoryBlock& dat, const MemoryBlock& idx) {
  std::vector<std::string> records;
  const size_t count = idx.Size() / 4;
  for (size_t k = 0; k < count; ++k) {
    const size_t from = idx.UInt32Value(k * 4);
    const size_t to = k + 1 < count ? idx.UInt32Value((k + 1) * 4) : dat.Size();
    records.push_back(to >= from ? dat.StringValue(from, to - from) : "<bad offsets>");
  }
  return records;
}

inline uint16_t OpcodeOf(std::string_view record) {
  if (record.size() < 2) return 0;
  return uint16_t(uint8_t(record[0]) | (uint8_t(record[1]) << 8));
}

inline std::vector<uint16_t> OpcodesOf(const std::vector<std::string>& records) {
  std::vector<uint16_t> ops;
  for (const std::string& record : records) ops.push_back(OpcodeOf(record));
  return ops;
}

// One record as the generator writes it.
inline std::string Rec(uint16_t opcode, std::string_view operand = {}) {
  asmb::Program program;
  program.Rec(opcode, operand);
  return program.Data();
}

inline std::vector<std::string> Concat(std::vector<std::string> a,
                                       const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Setting lines that set every required item.
inline constexpr std::string_view kCompleteSetting =
    "*window.size = 640, 480\n"
    "*define.startscenario = start.txt\n"
    "*menu.titlescenario = title.txt\n"
    "*game.author = Author\n"
    "*game.title = Title\n"
    "*game.id = ID\n"
    "*game.version = 1.0.0.0\n";

// The game in `folder` opened as a development run opens it: the program's root, the game's
// files and the compiler that a jump into a scenario file runs first. "" or the files' error.
inline std::string OpenInDevelopment(const std::filesystem::path& folder, FileMgr& files,
                                     DevelopMgr& dev, VirtualMachine& vm, CompileEvents& events) {
  App::Root = platform::FolderItem(folder);
  std::string error = files.Init(App::Root);
  if (error.empty()) dev.InstallJumpCompiler(vm, events);
  return error;
}

class DriverFixture : public testsupport::GameFixture {
 protected:
  // The game in `folder` opened with the fixture's files, machine and compiler.
  std::string OpenInDevelopment(const std::filesystem::path& folder) {
    return driver::OpenInDevelopment(folder, files, dev, vm, events);
  }
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(dev.InitDevMode(), "");
    job = NewJob();
  }

  std::unique_ptr<ThreadCompile> NewJob() {
    auto made = std::make_unique<ThreadCompile>(dev, events);
    EXPECT_EQ(made->Init(), "");
    return made;
  }
  // A packaging job run to its end.
  std::unique_ptr<ThreadCompile> Package(int32_t mode, PackageWriter* writer = nullptr) {
    std::unique_ptr<ThreadCompile> run = NewJob();
    run->RunMode = mode;
    run->Package = writer;
    run->RunToEnd();
    return run;
  }

  CplCmd& Gen() { return dev.Cpl->Gen(); }
  ScenBank& MainBank() { return vm.SNA.sMain(); }

  // One statement through the line level, as a scenario line holds it.
  std::string Statement(std::string_view statement) {
    return CompileLine(*dev.Cpl, MainBank()).Statement(statement);
  }
  std::vector<std::string> Unit() { return RecordsOf(Gen().sDat, Gen().sTbl); }
  std::vector<std::string> Bank() { return RecordsOf(MainBank().Dat, MainBank().Idx); }
  void EmptyBank() { MainBank().Clear(); }

  // The operand bytes that a term leaves, for records whose operand is an encoded text.
  std::string MessageOperand(std::string_view text) {
    EXPECT_EQ(Gen().tTxt(text), "") << text;
    return Gen().TypeCode;
  }
  // The records that the generator writes for an assignment compiled alone.
  std::vector<std::string> Assignment(std::string_view statement) {
    EXPECT_EQ(Gen().EntryVar(statement), "") << statement;
    std::vector<std::string> records = Unit();
    Gen().xNilGenerated();
    return records;
  }
  std::vector<std::string> Message(std::string_view statement) {
    EXPECT_EQ(Gen().EntryTxt(statement), "") << statement;
    std::vector<std::string> records = Unit();
    Gen().xNilGenerated();
    return records;
  }

  DevelopMgr dev;
  EventLog events;
  std::unique_ptr<ThreadCompile> job;
};

// A game folder of the test's own under a temporary folder, with the file manager on it.
class GameFolderFixture : public DriverFixture {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.Path() / "data");
    DriverFixture::SetUp();
    ASSERT_EQ(files.Init(platform::FolderItem(dir.Path())), "");
  }

  void Write(const std::string& name, std::string_view text) { dir.Write("data/" + name, text); }

  // A one-file job run to its end; gives the error text of the run ("" for none).
  std::string CompileOne(const std::string& file) {
    std::unique_ptr<ThreadCompile> one = NewJob();
    one->Files.push_back(file);
    one->RunToEnd();
    return one->ErrorText();
  }

  testsupport::TempDir dir;
};

}  // namespace driver
